#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "scenes/content/JsonScan.h"

namespace sky {
class Log;
}

namespace sky::content {

// Where the content/ folder may lie. A build finds it beside its binary (the build
// folder links it there), an installed game under its own prefix, found from the
// binary's folder first so that a moved tree still plays. No build folder's path is
// compiled in: two builds of one commit in two folders give the same binary.
struct ContentPlaces {
    std::string override;             // $SKY_CONTENT_DIR: used as given when set
    std::filesystem::path exeDir;     // the running binary's folder; empty when unknown
    std::filesystem::path fromExe;    // the data folder relative to the binary's folder
    std::filesystem::path installed;  // the data folder under the configured prefix, the last resort
};
// The folders tried, in order: <exe>/content, <exe>/<fromExe>/content, then
// <installed>/content. Only the override when there is one.
std::vector<std::filesystem::path> ContentCandidates(const ContentPlaces& places);
// The first candidate that is a folder; the last one when none is, so that what
// fails to load names a path.
std::filesystem::path FindContentRoot(const ContentPlaces& places);
// This process's places: the environment, /proc/self/exe and the install layout.
ContentPlaces GameContentPlaces();
// FindContentRoot(GameContentPlaces()), looked up afresh each call.
std::filesystem::path ContentRoot();

struct ContentLoad;

// Writes a report of content mistakes to the log, one error line per mistake.
void LogProblems(Log& log, std::string_view report);

// One JSON file of content/, parsed, with the line of every value, so that each
// mistake is reported as "content/levels/career.json:42: levels[3].time: ...".
// A file beyond the limits of JsonScan.h, or one the parser refuses for any
// reason, is a mistake reported the same way, never an exception.
class ContentFile {
public:
    static ContentLoad Load(const std::filesystem::path& path);
    static ContentLoad Parse(std::string text, std::string name);

    const nlohmann::json& root() const { return root_; }
    const std::string& name() const { return name_; }
    // Line of the value at a JSON pointer ("/levels/3/time"); 0 when unknown.
    int LineOf(const std::string& pointer) const;

private:
    ContentFile() = default;
    std::string name_;
    nlohmann::json root_;
    LineMap lines_;
};

struct [[nodiscard]] ContentLoad {
    std::optional<ContentFile> file;
    std::string error;  // when file is empty: "file:line: field: problem"
};

// One number field of a content kind: the values the game can use, and why. A
// kind keeps its rows in one table beside its reader.
struct FieldRange {
    std::string_view field;
    double min;
    double max;
    std::string_view why;
};

// Reads typed fields out of a content file and collects every mistake with its
// file, line and field, so one pass reports them all. A missing optional field
// gives the fallback silently; a present field of the wrong type is a mistake.
class Reader {
public:
    class Node {
    public:
        bool Has(std::string_view key) const;
        Node operator[](std::string_view key) const;
        Node operator[](std::size_t index) const;
        std::size_t size() const;
        bool IsArray() const;
        bool IsObject() const;
        const std::string& field() const { return field_; }

        int Int(std::string_view key, std::optional<int> fallback = std::nullopt) const;
        float Float(std::string_view key, std::optional<float> fallback = std::nullopt) const;
        bool Bool(std::string_view key, std::optional<bool> fallback = std::nullopt) const;
        std::string String(std::string_view key, std::optional<std::string> fallback = std::nullopt) const;
        Vec3 Vector3(std::string_view key, std::optional<Vec3> fallback = std::nullopt) const;
        std::vector<std::string> Strings(std::string_view key) const;
        // A required list of numbers; each entry that is not one is a mistake of its own.
        std::vector<int> Ints(std::string_view key) const;
        std::vector<float> Floats(std::string_view key) const;
        // Reports a mistake about this node (or one of its fields).
        void Fail(std::string_view key, std::string_view message) const;
        // Each field of this node that a row of table names and that is present:
        // a number (or each number of a list or a vector) outside the row's range
        // is a mistake naming the field, the range and why. Other types are left
        // to the readers, which report them.
        void CheckRanges(std::span<const FieldRange> table) const;
        // The same for this node and every object below it: one table covers a
        // whole file, whatever object a field stands in.
        void CheckRangesEverywhere(std::span<const FieldRange> table) const;

    private:
        friend class Reader;
        Node(Reader* reader, const nlohmann::json* value, std::string pointer, std::string field)
            : reader_(reader), value_(value), pointer_(std::move(pointer)), field_(std::move(field)) {}
        const nlohmann::json* Child(std::string_view key, bool required) const;
        Reader* reader_;
        const nlohmann::json* value_;  // null when missing
        std::string pointer_;
        std::string field_;
    };

    // Mistakes kept per file; a count of the rest closes the report.
    static constexpr std::size_t kMaxReported = 100;

    explicit Reader(const ContentFile& file) : file_(file) {}
    Node Root() { return Node(this, &file_.root(), "", ""); }
    bool ok() const { return errors_.empty(); }
    // At most kMaxReported, then one line that counts those left out.
    const std::vector<std::string>& errors() const { return errors_; }
    // All mistakes, one per line.
    std::string Report() const;

private:
    void Fail(const std::string& pointer, const std::string& field, std::string_view message);
    const ContentFile& file_;
    std::vector<std::string> errors_;
    std::size_t unreported_ = 0;
};

}  // namespace sky::content
