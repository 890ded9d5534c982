/*
 * Builds the column of text that scrolls on the title screen and advances that screen by one tick.
 * buildInfoLines copies the high scores, banner and credits into program.title.infoLines, and
 * titleTick moves the scroll position over them. The lines are a snapshot, so they must be built
 * again after the record table or the chosen set changes.
 */
#include "kk/shell/title.h"

#include "kk/colour.h"
#include "kk/presentation/title_animation.h"
#include "kk/shell/block_set_records.h"

#include <cstdio>

namespace kk::shell {

namespace {

// Colours used by more than one line, or kept beside their credits; the others are written where
// they are used.
constexpr Colour kGrey{0.5, 0.5, 0.5};
constexpr Colour kHeading{0.2, 0.5, 1};
constexpr Colour kName{0.9, 1, 0.2};
constexpr Colour kVisit{0.5, 0.9, 0.6};
constexpr Colour kAddress{0.3, 0.8, 1};

// The credits are this program's own.
constexpr const char* kAuthor = "THE KOSTKARKA TEAM";
constexpr const char* kArtist = "THE KOSTKARKA DATA GENERATOR";
constexpr const char* kWebAddress = "WWW.KOSTKARKA.EXAMPLE";
constexpr const char* kEmail = "TEAM@KOSTKARKA.EXAMPLE";
constexpr const char* kDedication = "FOR EVERYONE WHO STACKS CUBES";
constexpr const char* kNotice = "FREE TO PLAY AND SHARE, 2026";
constexpr const char* kMaker = "KOSTKARKA TEAM";

// Creating a Column empties the list it is given, so one object has to serve all sections of a
// build. It keeps a reference, and the list must outlive it.
class Column {
public:
    explicit Column(std::vector<TInfoLine>& lines) : lines_(lines) { lines_.clear(); }
    void line(const std::string& text, Colour c) { lines_.push_back({text, c}); }
    // An empty line takes up a full step of the scroll, which is how the gaps between sections are
    // made.
    void blank(int count = 1) {
        for (int i = 0; i < count; ++i)
            lines_.push_back({});
    }

private:
    std::vector<TInfoLine>& lines_;
};

// The index counts from zero. Places 1 to 9 get a leading space to line up with two-digit ones,
// and the name is filled to 21 characters: "ANNA" gets 17 spaces. A score of 1234 is written
// 0001234. A longer name is not cut and pushes the score to the right.
std::string entryLine(int i, const TScoreEntry& e) {
    std::string text = i < 9 ? " " : "";
    text += std::to_string(i + 1) + "." + e.name;
    if (e.name.size() < 21)
        text.append(21 - e.name.size(), ' ');
    char score[32];
    std::snprintf(score, sizeof score, "%.7lld", static_cast<long long>(e.score));
    return text + " " + score + "  ";
}

// Aligned to the right within 30 characters. Level 5, 42 lines and a 5 by 5 by 12 well give
// "LEVEL:05  LINES:0042 5X5X12", 27 characters, so three spaces go in front.
std::string detailLine(const TScoreEntry& e) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "LEVEL:%.2d  LINES:%.4d %dX%dX%d", e.level, e.lines, e.width,
                  e.depth, e.height);
    std::string text = buf;
    if (text.size() < 30)
        text.insert(0, 30 - text.size(), ' ');
    return text;
}

// Reads program.records.table as it stands, so the table must already belong to the set named
// above it.
void players(Column& col, const Program& program) {
    col.line("-------- BEST PLAYERS --------", {1, 0.8, 0.5});
    col.blank();
    col.line("BLOCKS SET:", kGrey);
    col.line(chosenSetName(program), {0.1, 0.4, 1});
    col.blank();
    col.line(" NAME                    SCORE", kGrey);
    for (int i = 0; i < kRecordCount; ++i) {
        // Each place has a stronger colour than the one before: f is 0.5 for the first and 0.3 for
        // the sixth. It would drop below zero from the fourteenth place on, so a longer table
        // needs a smaller step.
        const double f = 0.5 - 0.04 * i;
        const Colour c = i % 2 == 0 ? Colour{f, 1, f} : Colour{1, f, f};
        const TScoreEntry& e = program.records.table[static_cast<std::size_t>(i)];
        col.line(entryLine(i, e), c);
        col.line(detailLine(e), c);
    }
    col.blank();
    col.line("THERE IS DIFFERENT", kGrey);
    col.line("HIGH SCORE TABLE", kGrey);
    col.line("FOR EVERY BLOCKS SET", kGrey);
    col.blank(2);
}

// The bars widen and brighten toward the name and then narrow and darken again.
void banner(Column& col) {
    col.line("=", {0.2, 0, 0});
    col.line("===", {0.5, 0, 0});
    col.line("=========", {0.7, 0, 0});
    col.line("====================", {0.9, 0, 0});
    col.line("KOSTKARKA", {0.5, 0.8, 1});
    col.line("====================", {0.9, 0, 0});
    col.line("=======", {0.7, 0, 0});
    col.line("=", {0.5, 0, 0});
    col.blank(2);
}

// The blank counts set the pauses between credits, and each one also lengthens the whole scroll,
// whose end is worked out from the number of lines.
void credits(Column& col) {
    col.line("A GAME BY:", kHeading);
    col.line(kAuthor, kName);
    col.blank(3);
    col.line("GRAPHICS:", kHeading);
    col.line(kArtist, kName);
    col.blank(4);
    col.line("VISIT", kVisit);
    col.blank();
    col.line(kWebAddress, kAddress);
    col.blank();
    col.line("TO DOWNLOAD OTHER GAMES,", kVisit);
    col.line("APPLICATIONS, GRAPHICS, ETC.", kVisit);
    col.blank(2);
    col.line("IF YOU HAVE COMMENTS", kVisit);
    col.line("WRITE TO E-MAIL:", kVisit);
    col.blank();
    col.line(kEmail, kAddress);
    col.blank(5);
    col.line(kDedication, {1, 0.8, 0.4});
    col.blank(5);
    col.line(kNotice, {0.7, 1, 0.4});
    col.line(kMaker, {0.8, 1, 0.5});
}

} // namespace

// The sections add the same number of lines on every build, so a rebuild with restartScroll false
// can keep the scroll position and only the text changes under it.
void buildInfoLines(Program& program, bool restartScroll) {
    Column col(program.title.infoLines);
    players(col, program);
    banner(col);
    credits(col);
    if (restartScroll)
        program.title.infoScroll = kInfoScrollStart;
}

// A new notice replaces the one on show and gets the full time again.
void showTitleNotice(Program& program, const std::string& notice) {
    program.title.notice = notice;
    program.title.noticeTimer = kTitleNoticeTicks;
}

// Runs on every screen outside a game, including game over and the theatre. The camera moves
// before its next goal is set, so the goal chosen here takes effect from the following tick.
void titleTick(Program& program, const rules::PlayerInput& input) {
    const presentation::ListenerValues listener =
        presentation::CameraStep(program.camera, false, program.game(), program.settings, input);
    program.ports.sound.setListener(listener);

    const rules::TWell& well = program.game().well;
    presentation::setTitleCameraGoal(program.camera, program.tickCount(),
                                     program.screen() == presentation::Screen::gameOver,
                                     well.wellWidth, well.wellHeight, well.wellDepth);

    program.title.infoScroll += kInfoScrollStep;
    // The distance from the first line to the last: 61 lines are 60 pitches apart. The size
    // becomes a double before 1 is taken off, so an empty list gives a negative end and not a
    // wrapped unsigned number.
    const double end = kInfoPitch * (static_cast<double>(program.title.infoLines.size()) - 1);
    if (program.title.infoScroll > end)
        program.title.infoScroll = kInfoScrollStart;

    presentation::animateLetters(program.title.animation, program.random);

    // The timer stops at zero, and the notice text itself is left in place.
    if (program.title.noticeTimer > 0)
        program.title.noticeTimer -= 1;
}

} // namespace kk::shell
