/*
 * Gathers what happened during one run of the program and writes it as a single JSON object.
 * SessionRecorder counts ticks, notes every sound and passes it on to the real output; summary()
 * packs this into a RunSummary, and sessionJson joins that with the state Program is in at that
 * moment. beforeTick and afterTick must bracket each tick, because the tick numbers of the sounds
 * and the end of a game's log depend on that order.
 */
#include "kk/shell/session_record.h"

#include "kk/text_encoding.h"

#include <cmath>
#include <sstream>

namespace kk::shell {

namespace {

using rules::jsonQuoted;

// JSON has no way to write NaN or infinity, so such a value becomes null and the rest of the
// record stays parseable.
std::string num(double v) {
    return std::isfinite(v) ? rules::jsonNumber(v) : std::string("null");
}

// Program strings are held in code page 1250 and JSON wants UTF-8, so the conversion comes before
// the quoting. Names typed by a player may hold letters outside ASCII.
std::string text(const std::string& cp1250) {
    return jsonQuoted(cp1250ToUtf8(cp1250));
}

const char* boolean(bool v) {
    return v ? "true" : "false";
}

// The comma goes before each item except the first, so an empty range gives "[]" and three items
// give "[a,b,c]" with no trailing comma. The callback must return finished JSON, since nothing is
// quoted here.
template <class Range, class F> std::string list(const Range& items, F each) {
    std::string out = "[";
    bool first = true;
    for (const auto& item : items) {
        out += first ? "" : ",";
        out += each(item);
        first = false;
    }
    return out + "]";
}

template <class Range> std::string numbers(const Range& values) {
    return list(values, [](double v) { return num(v); });
}

// These strings are part of the output format and differ from the enumerator names: playing is
// "play", paused is "pause". Without a default case a compiler can warn about an unhandled screen;
// such a value would come out as an empty string.
const char* screenName(presentation::Screen screen) {
    using presentation::Screen;
    switch (screen) {
    case Screen::title:
        return "title";
    case Screen::options:
        return "options";
    case Screen::playing:
        return "play";
    case Screen::paused:
        return "pause";
    case Screen::gameOver:
        return "gameover";
    case Screen::theatre:
        return "theatre";
    }
    return "";
}

// The int() casts make the stream print a number whatever small type the field has; a character
// type would otherwise come out as a raw character and break the JSON.
std::string settingsJson(const TSettings& s) {
    std::ostringstream o;
    o << "{\"screenWidth\":" << s.screenWidth << ",\"screenHeight\":" << s.screenHeight
      << ",\"colourDepth\":" << s.colourDepth << ",\"refreshRate\":" << s.refreshRate
      << ",\"fullScreen\":" << int(s.fullScreen) << ",\"soundOutput\":" << s.soundOutput
      << ",\"soundVolume\":" << s.soundVolume << ",\"musicVolume\":" << s.musicVolume
      << ",\"blocksLook\":" << s.blocksLook << ",\"brightness\":" << int(s.brightness)
      << ",\"playerName\":" << text(s.playerName) << ",\"viewIndex\":" << s.viewIndex
      << ",\"viewAdjust\":" << numbers(s.viewAdjust) << ",\"optSmallWell\":" << int(s.optSmallWell)
      << ",\"optRotateAxis\":" << int(s.optRotateAxis) << ",\"optSlowShow\":" << int(s.optSlowShow)
      << ",\"optBlockGrid\":" << int(s.optBlockGrid)
      << ",\"optLevelColouring\":" << int(s.optLevelColouring)
      << ",\"optBlockSet\":" << s.optBlockSet << ",\"optStartLevel\":" << s.optStartLevel
      << ",\"optWellWidth\":" << s.optWellWidth << ",\"optWellHeight\":" << s.optWellHeight
      << ",\"optWellDepth\":" << s.optWellDepth << ",\"optWellFilling\":" << s.optWellFilling
      << ",\"optBonuses\":" << int(s.optBonuses) << "}";
    return o.str();
}

std::string menuItemJson(const TMenuItem& item) {
    return "{\"text\":" + text(item.text) + ",\"x\":" + num(item.textX) +
           ",\"y\":" + num(item.textY) + ",\"size\":" + num(item.glyphSize) +
           ",\"adjustable\":" + boolean(item.adjustable) + "}";
}

std::string recordJson(const TScoreEntry& e) {
    std::ostringstream o;
    o << "{\"name\":" << text(e.name) << ",\"score\":" << e.score << ",\"level\":" << e.level
      << ",\"lines\":" << e.lines << ",\"width\":" << int(e.width) << ",\"depth\":" << int(e.depth)
      << ",\"height\":" << int(e.height) << "}";
    return o.str();
}

std::string cameraJson(const presentation::CameraState& c) {
    std::ostringstream o;
    o << "{\"camEye\":" << numbers(c.camEye) << ",\"camLook\":" << numbers(c.camLook)
      << ",\"goalEye\":" << numbers(c.goalEye) << ",\"goalLook\":" << numbers(c.goalLook)
      << ",\"camWeight\":" << c.camWeight << ",\"otherSide\":" << num(c.otherSide)
      << ",\"projectionKind\":" << int(c.projectionKind)
      << ",\"viewVolume\":" << numbers(c.viewVolume) << "}";
    return o.str();
}

// An array rather than an object, so readers depend on the order: tick, number, positioned as 1 or
// 0, x, y, z, frequency. A new value belongs at the end.
std::string soundJson(const SoundEntry& s) {
    std::ostringstream o;
    o << "[" << s.tick << "," << s.number << "," << (s.positioned ? 1 : 0) << "," << num(s.x) << ","
      << num(s.y) << "," << num(s.z) << "," << s.frequency << "]";
    return o.str();
}

} // namespace

// The game part arrives as finished JSON from summary() and is inserted unquoted; quoting it would
// turn the object into a string. A run in which no game was started has null there. The closing
// newline ends the record.
std::string sessionJson(const Program& p, const RunSummary& run) {
    std::ostringstream o;
    o << "{\"ticks\":" << run.ticks << ",\"closed\":" << boolean(run.closed) << ",\"screen\":\""
      << screenName(p.screen()) << "\""
      << ",\"nameEntryAllowed\":" << boolean(p.nameEntryAllowed())
      << ",\"menuItems\":" << list(p.menus.menu.menuItems, menuItemJson)
      << ",\"menuSelection\":" << p.menus.menu.menuSelection
      << ",\"wellPreset\":" << p.menus.wellPreset
      << ",\"blockSetNames\":" << list(p.records.setNames, text)
      << ",\"settings\":" << settingsJson(p.settings)
      << ",\"recordTable\":" << list(p.records.table, recordJson)
      << ",\"titleNotice\":" << text(p.title.notice)
      << ",\"titleNoticeTimer\":" << p.title.noticeTimer << ",\"infoLines\":"
      << list(p.title.infoLines, [](const TInfoLine& l) { return text(l.text); })
      << ",\"infoScroll\":" << num(p.title.infoScroll) << ",\"camera\":" << cameraJson(p.camera)
      << ",\"letters\":" << p.title.animation.letterCount()
      << ",\"sounds\":" << list(run.sounds, soundJson)
      << ",\"game\":" << (run.hasGame ? run.gameJson : std::string("null")) << "}\n";
    return o.str();
}

// The screen is looked at before the tick runs, so the tick that starts a game is not counted and
// the first one played has number 1. Paused ticks count as well, because a paused game is still in
// game.
void SessionRecorder::beforeTick() {
    if (program_ && presentation::inGame(program_->screen()))
        ++gameTicks_;
}

// The run's tick number rises only after the tick, so sounds of the very first tick carry 0.
void SessionRecorder::afterTick() {
    ++runTick_;
    // Logging for the game stops here and not in gameOver(), so sounds played later in the same
    // tick as the ending still reach the game's log.
    if (log_.gameOverSeen)
        inGame_ = false;
}

// The game's JSON is made from the live game at the time of the call, so call this before that
// game is replaced or torn down. The sounds are copied, and the recorder itself is left unchanged.
RunSummary SessionRecorder::summary(bool closed) const {
    RunSummary run{runTick_, closed, sounds_, hasGame_, std::string()};
    if (hasGame_ && program_)
        run.gameJson = rules::gameJson(program_->game(), log_, gameTicks_);
    return run;
}

// A sound can be logged twice on different clocks: by run tick for the whole session, and by game
// tick while a game is on. It is forwarded in either case, so recording does not change what is
// heard.
void SessionRecorder::play(int n, bool positioned, double x, double y, double z, int f) {
    sounds_.push_back({runTick_, n, positioned, x, y, z, f});
    if (inGame_)
        log_.sound(gameTick(), n, positioned, x, y, z, f);
    output_.play(n, positioned, x, y, z, f);
}

// A new game throws away the previous game's log and count, so the summary describes the last game
// started. The run's own tick count and sound list carry on.
void SessionRecorder::gameStarted() {
    hasGame_ = inGame_ = true;
    gameTicks_ = 0;
    log_ = {};
}

// Only the first call after gameStarted() sets the tick; repeated calls leave the recorded ending
// where it was.
void SessionRecorder::gameOver() {
    if (!log_.gameOverSeen) {
        log_.gameOverSeen = true;
        log_.gameOverTick = gameTick();
    }
}

} // namespace kk::shell
