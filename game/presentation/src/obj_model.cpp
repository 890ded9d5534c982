/*
 * Reads the text of an OBJ model into vertices, texture coordinates, normals and named groups of
 * triangles. LoadOBJ fetches the bytes and ParseOBJ hands them to a Parser, which splits them into
 * lines and takes each line apart word by word. Its run method alternates between lines that stand
 * between blocks, where groups are named, and blocks of data lines, which readData stores in the
 * model. A malformed number ends the parse with an error, while a malformed face index is merely
 * marked as -1.
 */
#include "kk/presentation/obj_model.h"

#include "kk/presentation/model_slots.h"
#include "kk/safe_file.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace kk::presentation {

namespace {

// The lines are views into text, which must outlive them. Blank lines are kept so that the line
// numbers in messages stay right, but a line end at the very end of the text adds no further line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.push_back(text.substr(start, i - start));
        // A CR LF pair counts as one line end; without this, each such line would be followed by
        // an empty one.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// A line being read word by word. Words are taken by moving an offset, so a
// line of many words costs no more than its length.
struct Line {
    std::string text;
    std::size_t pos = 0;

    std::string_view rest() const { return std::string_view(text).substr(pos); }
};

// Takes the first word off `line`: everything before the first space; the
// space and any spaces after it go too. Only ' ' separates words.
std::string takeWord(Line& line) {
    // A line that starts with a space gives an empty word first, and so does one that is used up.
    // In "v  1 2" the first word is "v" and the offset moves to the "1".
    const std::size_t space = line.text.find(' ', line.pos);
    if (space == std::string::npos) {
        std::string word = line.text.substr(line.pos);
        line.pos = line.text.size();
        return word;
    }
    std::string word = line.text.substr(line.pos, space - line.pos);
    std::size_t rest = space;
    while (rest < line.text.size() && line.text[rest] == ' ')
        ++rest;
    line.pos = rest;
    return word;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only and ignores the locale.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    // Control characters count as blanks too. The cast keeps bytes above 127 from being negative
    // and so being cut off.
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number with the given separator: [+-]digits[sep digits][e[+-]digits],
// at least one digit before the exponent. Anything else (the other separator,
// "inf", a value too large for a double) is not a number.
std::optional<double> parseNumber(const std::string& word, char separator) {
    // The number is rebuilt with '.' as its separator, the one from_chars reads: with ',' as
    // separator, "1,5" becomes "1.5".
    std::string text;
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '+' || word[i] == '-'))
        text += word[i++];
    bool digits = false;
    while (i < word.size() && isDigit(word[i])) {
        text += word[i++];
        digits = true;
    }
    if (i < word.size() && word[i] == separator) {
        text += '.';
        ++i;
        while (i < word.size() && isDigit(word[i])) {
            text += word[i++];
            digits = true;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        text += word[i++];
        if (i < word.size() && (word[i] == '+' || word[i] == '-'))
            text += word[i++];
        bool expDigits = false;
        while (i < word.size() && isDigit(word[i])) {
            text += word[i++];
            expDigits = true;
        }
        if (!expDigits)
            return std::nullopt;
    }
    // Characters left over, as in "1.5x", make the whole word invalid.
    if (i != word.size())
        return std::nullopt;
    const char* first = text.data();
    // from_chars accepts a leading minus but not a leading plus.
    if (*first == '+')
        ++first;
    double value = 0;
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// An integer [+-]digits whose value minus one fits in 32 bits, returned minus one.
std::optional<std::int32_t> indexFrom(std::string_view word) {
    std::size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-'))
        negative = word[i++] == '-';
    if (i == word.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < word.size(); ++i) {
        if (!isDigit(word[i]))
            return std::nullopt;
        value = value * 10 + (word[i] - '0');
        // Checked after each digit, so a long run of digits is refused well before it could
        // overflow 64 bits.
        if (value > (std::int64_t{1} << 32))
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Files count from 1 and the model from 0, so "1" gives 0, and 2147483648 is the largest value
    // that still fits.
    value -= 1;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Reads exactly three corners; further words on the line are left alone. "5/2/7" gives vertex 4,
// texture 1 and normal 6, "5//7" gives no texture, and a bare "5" uses 4 for both vertex and
// normal.
TOBJFace parseFace(Line& line) {
    TOBJFace face;
    for (int j = 0; j < 3; ++j) {
        const std::string word = takeWord(line);
        std::string_view parts[3];
        int slashes = 0;
        std::size_t start = 0;
        // Runs one past the end so that the last part, which no slash closes, is stored as well.
        for (std::size_t i = 0; i <= word.size(); ++i) {
            if (i < word.size() && word[i] != '/')
                continue;
            if (slashes < 3)
                parts[slashes] = std::string_view(word).substr(start, i - start);
            if (i < word.size())
                ++slashes;
            start = i + 1;
        }
        if (auto a = indexFrom(parts[0])) {
            // The normal follows the vertex unless a third part is present, which overrides it
            // below.
            face.vertexIndex[j] = *a;
            face.normalIndex[j] = *a;
        } else {
            face.vertexIndex[j] = -1; // the normal stays 0
        }
        // An absent part and an unreadable one both end as -1.
        auto b = slashes >= 1 ? indexFrom(parts[1]) : std::nullopt;
        face.texIndex[j] = b ? *b : -1;
        if (slashes >= 2) {
            auto c = indexFrom(parts[2]);
            face.normalIndex[j] = c ? *c : -1;
        }
    }
    return face;
}

class Parser {
public:
    // Both text and fileName are only referred to, so they must outlive the parser.
    Parser(std::string_view text, double scale, const std::string& fileName)
        : lines_(splitLines(text)), scale_(scale), fileName_(fileName) {}

    Expected<TOBJModel, LoadError> run() {
        // A group exists from the start, so faces always have one to go to, even in a file without
        // any g line.
        model_.groups.push_back({kUnnamedGroup, {}});
        std::size_t counter = 0; // index of the current line
        int groupLines = 0;
        Line line{lines_.empty() ? std::string() : std::string(lines_[0])};
        while (counter < lines_.size()) {
            // Between blocks.
            std::string word = takeWord(line);
            const bool skip = word == "#" || word.empty();
            if (word == "g") {
                // The first g line names the group made above; from the second on, each opens a
                // new one. Two g lines therefore give two groups, not three.
                if (groupLines > 0)
                    model_.groups.push_back({});
                ++groupLines;
                model_.groups.back().name = trimmed(line.rest());
            }
            advance(counter, line);
            // After a blank or comment line the search between blocks goes on; any other line
            // opens a block.
            if (skip || counter >= lines_.size())
                continue;
            // Inside a block, until a word that does not belong to one.
            word = takeWord(line);
            for (;;) {
                const bool data = equalsIgnoringCase(word, "v") || equalsIgnoringCase(word, "vt") ||
                                  equalsIgnoringCase(word, "vn") || equalsIgnoringCase(word, "f") ||
                                  equalsIgnoringCase(word, "usemtl");
                // Blank and comment lines do not end a block. Past the last line an empty word
                // does, otherwise the loop would never stop.
                if (!data && word != "#" && !(word.empty() && counter < lines_.size()))
                    break;
                if (auto error = readData(word, line, counter))
                    return unexpected(std::move(*error));
                advance(counter, line);
                word = takeWord(line);
            }
            // The word that ended the block is put back in front of its line, because the outer
            // loop has to see it again, for instance as the g of the next group. The counter stays
            // where it is.
            line = Line{word + " " + std::string(line.rest())};
        }
        // Moves the model out, so run can be called only once per parser.
        return std::move(model_);
    }

private:
    // Moves to the next line; past the last one the rest of the current line
    // stays, which is what the block loop then reads.
    void advance(std::size_t& counter, Line& line) {
        ++counter;
        if (counter < lines_.size())
            line = Line{std::string(lines_[counter])};
    }

    std::optional<LoadError> readData(const std::string& word, Line& line, std::size_t counter) {
        auto numbers = [&](double* out, int n) -> std::optional<LoadError> {
            for (int i = 0; i < n; ++i) {
                const std::string text = takeWord(line);
                // The first number in the file settles the separator for all of it: a comma if
                // that number contains one, otherwise a point.
                if (!separator_)
                    separator_ = text.find(',') != std::string::npos ? ',' : '.';
                auto value = parseNumber(text, *separator_);
                if (!value)
                    return LoadError{"Nie wczytano obiektu! " + fileName_ + "\r\nLine " +
                                         std::to_string(counter + 1) + ": \"" + text +
                                         "\" is not a number",
                                     kOBJCaption};
                out[i] = *value;
            }
            return std::nullopt;
        };
        double n[3] = {0, 0, 0};
        if (equalsIgnoringCase(word, "v")) {
            if (auto e = numbers(n, 3))
                return e;
            // Only positions are scaled, and in double before the narrowing to float; normals and
            // texture coordinates keep their values.
            model_.vertices.push_back({static_cast<float>(n[0] * scale_),
                                       static_cast<float>(n[1] * scale_),
                                       static_cast<float>(n[2] * scale_)});
        } else if (equalsIgnoringCase(word, "vt")) {
            if (auto e = numbers(n, 2))
                return e;
            model_.texCoords.push_back({static_cast<float>(n[0]), static_cast<float>(n[1]), 0});
        } else if (equalsIgnoringCase(word, "vn")) {
            if (auto e = numbers(n, 3))
                return e;
            model_.normals.push_back(
                {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])});
        } else if (equalsIgnoringCase(word, "f")) {
            // Faces go to the group named last. A usemtl line matches no branch here: it keeps the
            // block open and stores nothing.
            model_.groups.back().faces.push_back(parseFace(line));
        }
        return std::nullopt;
    }

    std::vector<std::string_view> lines_;
    double scale_;
    const std::string& fileName_;
    // Empty until the first number has been read.
    std::optional<char> separator_;
    TOBJModel model_;
};

} // namespace

Expected<TOBJModel, LoadError> ParseOBJ(std::string_view text, double scale,
                                        const std::string& fileName) {
    return Parser(text, scale, fileName).run();
}

Expected<TOBJModel, LoadError> LoadOBJ(const std::filesystem::path& path, double scale) {
    // A failed read is reported with the path alone, as there is no line to point to.
    auto bytes = readWholeFile(path, kMaxOBJFileBytes);
    if (!bytes)
        return unexpected(LoadError{"Nie wczytano obiektu! " + path.string(), kOBJCaption});
    // A view of the bytes without a copy; bytes stays alive until the parse has returned.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return ParseOBJ(text, scale, path.string());
}

// Returns the first match when several groups share a name, and -1 when there is none.
int FindGroup(const TOBJModel& model, std::string_view name) {
    for (std::size_t i = 0; i < model.groups.size(); ++i)
        if (equalsIgnoringCase(model.groups[i].name, name))
            return static_cast<int>(i);
    return -1;
}

std::string LogoLetterGroupName(int letterIndex) {
    char digits[16];
    // Letters count from 0 but names from 01, so index 0 gives "lit01" and index 11 "lit12".
    // FindGroup ignores case but not spacing, so the two blanks before the bracket matter.
    std::snprintf(digits, sizeof digits, "%02d", letterIndex + 1);
    return std::string("Model::lit") + digits + "_Material::01 - Default  ( Standard )";
}

} // namespace kk::presentation
