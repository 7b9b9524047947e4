#include "scenes/content/ContentFile.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace sky::content {
namespace {

namespace fs = std::filesystem;

// A value quoted in a message, cut short (at a whole UTF-8 character) so a huge
// value cannot flood the log.
std::string Shown(const nlohmann::json& value) {
    constexpr std::size_t kShown = 60;
    std::string text = value.dump();
    if (text.size() <= kShown) return text;
    // Stepping back over continuation bytes stops on a lead byte, which substr then leaves out: if
    // a two-byte character fills bytes 59 and 60, cut goes from 60 to 59 and the whole character
    // is dropped.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " characters)";
}

// The parser's message without its "[json.exception.parse_error.101] " tag and
// its own position (the line leads the message already).
std::string ParserMessage(const std::exception& e) {
    std::string_view what = e.what();
    if (const std::size_t tag = what.find("] "); !what.empty() && what.front() == '[' && tag != what.npos) {
        what.remove_prefix(tag + 2);
    }
    if (what.starts_with("parse error at line ")) what.remove_prefix(std::min(what.find(": ") + 2, what.size()));
    return std::string(what);
}

std::string Located(const std::string& name, const JsonScan::Problem& p, std::string_view message) {
    return name + ":" + std::to_string(p.line) + ": " + p.field + ": " + std::string(message);
}

// A number the game's 32-bit fields hold.
bool IsInt(const nlohmann::json& v) {
    // Unsigned values must be tested first, since the library counts them as integers too:
    // 18446744073709551615 read as a signed 64-bit number would become -1 and pass the check
    // below.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    if (!v.is_number_integer()) return false;
    const auto n = v.get<std::int64_t>();
    return n >= INT_MIN && n <= INT_MAX;
}
// Compared as a double, before any narrowing: 1e39 is a valid double but beyond the largest float,
// so it is refused here.
bool IsFloat(const nlohmann::json& v) { return v.is_number() && std::abs(v.get<double>()) <= FLT_MAX; }

// Escapes a key for use in a JSON pointer: "a/b~c" becomes "a~1b~0c". Without it a slash inside a
// key would look like a step down the tree, and the climb to a parent in Reader::Fail would cut
// the key in half.
std::string EscapeKey(std::string_view key) {
    std::string out;
    for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
}

}  // namespace

std::vector<fs::path> ContentCandidates(const ContentPlaces& places) {
    if (!places.override.empty()) return {places.override};
    std::vector<fs::path> out;
    if (!places.exeDir.empty()) {
        out.push_back(places.exeDir / "content");
        // Normalising is purely textual and needs no existing folder: /opt/game/bin with
        // ../share/game gives /opt/game/share/game/content.
        if (!places.fromExe.empty()) out.push_back((places.exeDir / places.fromExe / "content").lexically_normal());
    }
    if (!places.installed.empty()) out.push_back(places.installed / "content");
    return out;
}

fs::path FindContentRoot(const ContentPlaces& places) {
    const std::vector<fs::path> candidates = ContentCandidates(places);
    for (const fs::path& dir : candidates) {
        // The error_code overload keeps a failed lookup from throwing; such a folder just counts
        // as absent and the next candidate is tried.
        std::error_code ec;
        if (fs::is_directory(dir, ec)) return dir;
    }
    // An override is the sole candidate, so it comes back even when it is no folder. With no
    // places known at all, the answer is "content" relative to the working directory.
    return candidates.empty() ? fs::path("content") : candidates.back();
}

ContentPlaces GameContentPlaces() {
    ContentPlaces places;
    // A variable that is set but empty leaves the override empty, which works the same as unset.
    if (const char* dir = std::getenv("SKY_CONTENT_DIR")) places.override = dir;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, exeDir stays empty and both candidates based on the binary are
    // skipped.
    if (!ec) places.exeDir = exe.parent_path();
    places.fromExe = SKY_DATA_FROM_BINARY;
    places.installed = SKY_INSTALLED_DATA_DIR;
    return places;
}

fs::path ContentRoot() { return FindContentRoot(GameContentPlaces()); }

void LogProblems(Log& log, std::string_view report) {
    while (!report.empty()) {
        // The clamp to size() lets a last line without a newline be logged too, and the one below
        // keeps remove_prefix within the view. Blank lines are skipped: "a\n\nb" logs "a" and "b".
        const std::size_t end = std::min(report.find('\n'), report.size());
        if (end > 0) log.Error(report.substr(0, end));
        report.remove_prefix(std::min(end + 1, report.size()));
    }
}

ContentLoad ContentFile::Load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, path.string() + ":1: (top): cannot read the file"};
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path.string());
}

ContentLoad ContentFile::Parse(std::string text, std::string name) {
    ContentFile file;
    file.name_ = std::move(name);
    if (text.size() > kMaxFileBytes) {
        return {std::nullopt, file.name_ + ":1: (top): larger than " + std::to_string(kMaxFileBytes) + " bytes"};
    }
    // The limits are checked before the parser runs, so it never sees a deep or huge file.
    if (auto problem = JsonScan(text).Run(&file.lines_)) {
        return {std::nullopt, Located(file.name_, *problem, problem->message)};
    }
    try {
        file.root_ = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1 and uses 0 for no position, while Locate is given an
        // offset from 0: byte 5 becomes offset 4, and 0 stays 0.
        const JsonScan::Problem at = JsonScan(text).Locate(e.byte == 0 ? 0 : e.byte - 1);
        return {std::nullopt, Located(file.name_, at, "not valid JSON: " + ParserMessage(e))};
    } catch (const std::exception& e) {
        // Anything else the parser throws (a range error, memory): no position to give.
        return {std::nullopt, file.name_ + ":1: (top): not valid JSON: " + ParserMessage(e)};
    }
    return {std::move(file), {}};
}

int ContentFile::LineOf(const std::string& pointer) const { return lines_.LineOf(pointer); }

// ---- Reader ----------------------------------------------------------------

void Reader::Fail(const std::string& pointer, const std::string& field, std::string_view message) {
    // Past the cap mistakes are only counted. The list is already non-empty by then, so ok() stays
    // false.
    if (errors_.size() >= kMaxReported) {
        ++unreported_;
        return;
    }
    // A value with no line of its own (a missing one) takes its nearest parent's.
    std::string at = pointer;
    int n = file_.LineOf(at);
    while (n == 0 && !at.empty()) {
        at.erase(at.rfind('/'));
        n = file_.LineOf(at);
    }
    errors_.push_back(file_.name() + ":" + std::to_string(std::max(n, 1)) + ": " +
                      (field.empty() ? std::string("(top)") : field) + ": " + std::string(message));
}

std::string Reader::Report() const {
    std::string out;
    for (const std::string& e : errors_) out += e + "\n";
    if (unreported_ > 0) out += file_.name() + ": " + std::to_string(unreported_) + " more mistakes not listed\n";
    return out;
}

// A key whose value is JSON null counts as present, so a typed read of it is a mistake even when a
// fallback is given.
bool Reader::Node::Has(std::string_view key) const { return value_ && value_->is_object() && value_->contains(key); }

bool Reader::Node::IsArray() const { return value_ && value_->is_array(); }
bool Reader::Node::IsObject() const { return value_ && value_->is_object(); }
// An object gives 0, not its member count, so an index loop over the wrong type does nothing.
std::size_t Reader::Node::size() const { return value_ && value_->is_array() ? value_->size() : 0; }

// Never reports: a missing key gives a node with a null value that still knows its path. Lookups
// can therefore be chained freely, and a later required read names the full field, such as
// "levels[3].time".
Reader::Node Reader::Node::operator[](std::string_view key) const {
    const std::string field = field_.empty() ? std::string(key) : field_ + "." + std::string(key);
    return Node(reader_, Child(key, false), pointer_ + "/" + EscapeKey(key), field);
}

Reader::Node Reader::Node::operator[](std::size_t index) const {
    const nlohmann::json* v = value_ && value_->is_array() && index < value_->size() ? &(*value_)[index] : nullptr;
    return Node(reader_, v, pointer_ + "/" + std::to_string(index), field_ + "[" + std::to_string(index) + "]");
}

// The returned pointer refers into the file's tree. A required read on something that is not an
// object blames this node rather than the key; an optional one stays silent and the caller uses
// its fallback.
const nlohmann::json* Reader::Node::Child(std::string_view key, bool required) const {
    if (!value_ || !value_->is_object()) {
        if (required) reader_->Fail(pointer_, field_, "expected an object");
        return nullptr;
    }
    auto it = value_->find(key);
    if (it == value_->end()) {
        if (required) Fail(key, "missing");
        return nullptr;
    }
    return &*it;
}

void Reader::Node::Fail(std::string_view key, std::string_view message) const {
    const std::string field =
        key.empty() ? field_ : (field_.empty() ? std::string(key) : field_ + "." + std::string(key));
    reader_->Fail(key.empty() ? pointer_ : pointer_ + "/" + EscapeKey(key), field, message);
}

// Leaving out the fallback is what makes a field required. After a mistake the fallback or 0 is
// returned so that reading goes on and later mistakes are found in the same pass. 3.0 fails the
// type test, while 3000000000 passes it and fails the range test.
int Reader::Node::Int(std::string_view key, std::optional<int> fallback) const {
    const nlohmann::json* v = Child(key, !fallback);
    if (!v) return fallback.value_or(0);
    if (!v->is_number_integer()) {
        Fail(key, "expected a whole number, got " + Shown(*v));
        return fallback.value_or(0);
    }
    if (!IsInt(*v)) {
        Fail(key, "out of range: " + Shown(*v));
        return fallback.value_or(0);
    }
    return v->get<int>();
}

// Whole numbers are accepted too: 7 reads as 7.0f.
float Reader::Node::Float(std::string_view key, std::optional<float> fallback) const {
    const nlohmann::json* v = Child(key, !fallback);
    if (!v) return fallback.value_or(0.0f);
    if (!v->is_number()) {
        Fail(key, "expected a number, got " + Shown(*v));
        return fallback.value_or(0.0f);
    }
    if (!IsFloat(*v)) {
        Fail(key, "out of range: " + Shown(*v));
        return fallback.value_or(0.0f);
    }
    return v->get<float>();
}

bool Reader::Node::Bool(std::string_view key, std::optional<bool> fallback) const {
    const nlohmann::json* v = Child(key, !fallback);
    if (!v) return fallback.value_or(false);
    if (!v->is_boolean()) {
        Fail(key, "expected true or false, got " + Shown(*v));
        return fallback.value_or(false);
    }
    return v->get<bool>();
}

std::string Reader::Node::String(std::string_view key, std::optional<std::string> fallback) const {
    const nlohmann::json* v = Child(key, !fallback);
    if (!v) return fallback.value_or("");
    if (!v->is_string()) {
        Fail(key, "expected a string, got " + Shown(*v));
        return fallback.value_or("");
    }
    return v->get<std::string>();
}

Vec3 Reader::Node::Vector3(std::string_view key, std::optional<Vec3> fallback) const {
    const nlohmann::json* v = Child(key, !fallback);
    if (!v) return fallback.value_or(Vec3(0.0f));
    // The size test has to precede the element tests, since indexing a const array past its end is
    // undefined. One bad component makes the whole vector a single mistake.
    if (!v->is_array() || v->size() != 3 || !IsFloat((*v)[0]) || !IsFloat((*v)[1]) || !IsFloat((*v)[2])) {
        Fail(key, "expected [x, y, z], got " + Shown(*v));
        return fallback.value_or(Vec3(0.0f));
    }
    return Vec3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
}

namespace {

// Stream formatting keeps bounds short: 600 prints as "600", where std::to_string would give
// "600.000000".
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

void Reader::Node::CheckRanges(std::span<const FieldRange> table) const {
    if (!value_ || !value_->is_object()) return;
    for (const FieldRange& row : table) {
        const auto it = value_->find(row.field);
        if (it == value_->end()) continue;
        // Both bounds are inclusive. With a row for "time" of 1 to 600, a value of 0 reports
        // "expected 1..600", the row's reason and "got 0".
        auto check = [&](const nlohmann::json& v, const Node& at, std::string_view key) {
            if (!v.is_number()) return;
            const double d = v.get<double>();
            if (d >= row.min && d <= row.max) return;
            at.Fail(key, "expected " + Number(row.min) + ".." + Number(row.max) + " (" + std::string(row.why) +
                             "), got " + Shown(v));
        };
        if (it->is_array()) {
            // A list entry is its own node, so it is reported with an empty key as "field[i]"; a
            // plain value is reported through its parent and key.
            for (std::size_t i = 0; i < it->size(); ++i) check((*it)[i], (*this)[row.field][i], "");
        } else {
            check(*it, *this, row.field);
        }
    }
}

// Recursion depth is bounded by the nesting limit checked before parsing. Numbers are checked only
// by CheckRanges on the object that holds them, and the descent enters just objects and arrays, so
// none is reported twice for one row.
void Reader::Node::CheckRangesEverywhere(std::span<const FieldRange> table) const {
    if (!value_) return;
    if (value_->is_object()) {
        CheckRanges(table);
        for (const auto& [key, child] : value_->items()) {
            if (child.is_structured()) (*this)[key].CheckRangesEverywhere(table);
        }
    } else if (value_->is_array()) {
        for (std::size_t i = 0; i < value_->size(); ++i) {
            if ((*value_)[i].is_structured()) (*this)[i].CheckRangesEverywhere(table);
        }
    }
}

std::vector<std::string> Reader::Node::Strings(std::string_view key) const {
    std::vector<std::string> out;
    // Unlike Ints and Floats, a missing list is no mistake here and gives an empty result.
    const nlohmann::json* v = Child(key, false);
    if (!v) return out;
    if (!v->is_array()) {
        Fail(key, "expected a list of strings");
        return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_string()) {
            (*this)[key][i].Fail("", "expected a string");
            continue;
        }
        out.push_back((*v)[i].get<std::string>());
    }
    return out;
}

namespace {

// Shared body of Ints and Floats. A null v means Child has already reported the problem, so
// nothing is added. Bad entries are reported and skipped, which shifts later ones: [1, "x", 3]
// gives {1, 3} and a mistake at index 1.
template <class T, class Is>
std::vector<T> Numbers(const Reader::Node& node, const nlohmann::json* v, std::string_view key, Is is,
                       std::string_view expected) {
    std::vector<T> out;
    if (!v) return out;
    if (!v->is_array()) {
        node.Fail(key, "expected a list of " + std::string(expected));
        return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        if (!is((*v)[i])) {
            node[key][i].Fail("", "expected " + std::string(expected) + ", got " + Shown((*v)[i]));
            continue;
        }
        out.push_back((*v)[i].get<T>());
    }
    return out;
}

}  // namespace

// Child is private to Node, so the lookup happens here and the free function receives its result.
// An entry that is whole but too large for an int gets the same message as one of the wrong type.
std::vector<int> Reader::Node::Ints(std::string_view key) const {
    return Numbers<int>(
        *this, Child(key, true), key, [](const nlohmann::json& j) { return j.is_number_integer() && IsInt(j); },
        "whole numbers");
}

std::vector<float> Reader::Node::Floats(std::string_view key) const {
    return Numbers<float>(
        *this, Child(key, true), key, [](const nlohmann::json& j) { return j.is_number() && IsFloat(j); }, "numbers");
}

}  // namespace sky::content
