#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky::content {

// What a content file may hold. Beyond these the file is refused before the JSON
// parser sees it, so no file can exhaust the stack or the memory.
inline constexpr std::size_t kMaxFileBytes = 1 << 20;  // 1 MiB; the largest shipped file is under 90 KB
inline constexpr std::size_t kMaxDepth = 32;           // shipped files nest 7 deep
inline constexpr std::size_t kMaxArrayLength = 4096;   // the longest shipped list has 51 entries
inline constexpr std::size_t kMaxObjectMembers = 1024;
inline constexpr std::size_t kMaxKeyLength = 128;

// The line of every value, found by its JSON pointer ("/levels/3/time"). Memory is
// linear in the file: each value stores its line and its key once.
class LineMap {
public:
    // 0 when the pointer names no value.
    int LineOf(std::string_view pointer) const;

private:
    friend class JsonScan;
    struct Child {
        std::uint32_t parent;
        std::uint32_t node;
        std::string key;  // member name, or the element's index in decimal
    };
    std::uint32_t Add(int line, std::optional<std::uint32_t> parent, std::string key);
    void Finish();
    std::vector<int> lines_;       // by node
    std::vector<Child> children_;  // sorted by parent and key once finished
};

// One pass over JSON text with no recursion: enforces the limits above, refuses
// numbers no double holds, and says where any byte lies (its line and field).
// Lenient about syntax: the parser that runs after it judges that.
class JsonScan {
public:
    struct Problem {
        int line = 1;
        std::string field;  // "levels[3].time"; "(top)" outside every value
        std::string message;
    };

    explicit JsonScan(std::string_view text) : text_(text) {}

    // Scans to the end, recording lines into `lines` when given.
    std::optional<Problem> Run(LineMap* lines);
    // The line and field of the value around byte `at` (for a parser's message).
    Problem Locate(std::size_t at);

private:
    struct Frame {
        bool array = false;
        bool expectKey = false;
        std::size_t count = 0;  // entries started
        std::string key;        // objects: the member being read
        std::uint32_t node = 0;
    };

    std::optional<Problem> Scan(std::size_t stop, LineMap* lines);
    std::optional<Problem> Step(LineMap* lines);
    std::optional<Problem> StartValue(LineMap* lines);
    std::optional<Problem> ScalarToken();
    std::string StringToken();
    Problem Here(std::string message) const;
    std::string Field() const;

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::vector<Frame> frames_;
    std::uint32_t node_ = 0;  // the value started last
    bool rootSeen_ = false;
};

}  // namespace sky::content
