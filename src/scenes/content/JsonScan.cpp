/*
 * Walks JSON text once, token by token, with a stack of frames in place of recursion, and stops at
 * the first broken limit. Scan skips whitespace and counts lines, Step tells keys, punctuation and
 * values apart, and StartValue gives a value its node in the LineMap, under the container that
 * holds it. The map must be sorted by Finish before lookups, which Run sees to. Nothing resets
 * pos_, line_ and frames_, so Run and Locate each need a fresh JsonScan.
 */
#include "scenes/content/JsonScan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace sky::content {
namespace {

bool Delimiter(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ':' || c == '"' || c == '[' ||
           c == ']' || c == '{' || c == '}';
}

// A token quoted in a message, cut short so one huge token cannot flood the log.
std::string Shown(std::string_view token) {
    constexpr std::size_t kShown = 40;
    if (token.size() <= kShown) return std::string(token);
    return std::string(token.substr(0, kShown)) + "... (" + std::to_string(token.size()) + " characters)";
}

// Four hex digits reach at most 0xFFFF, so three bytes are enough. 0xE9 takes the two-byte branch
// and becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The node is left out of the order, so members that repeat a key under one parent compare equal
// and form one range. Keys compare as text, "10" before "2", in the sort and the lookup alike.
bool ChildBefore(const auto& a, const auto& b) { return std::tie(a.parent, a.key) < std::tie(b.parent, b.key); }

}  // namespace

// ---- LineMap -----------------------------------------------------------------

std::uint32_t LineMap::Add(int line, std::optional<std::uint32_t> parent, std::string key) {
    // A node is its place in lines_. The root comes first as node 0 and, having no parent, gets no
    // Child.
    const auto node = static_cast<std::uint32_t>(lines_.size());
    lines_.push_back(line);
    if (parent) children_.push_back(Child{*parent, node, std::move(key)});
    return node;
}

void LineMap::Finish() {
    // Stable, so of a repeated key the last stays last: the parser keeps that one too.
    std::stable_sort(children_.begin(), children_.end(),
                     [](const Child& a, const Child& b) { return ChildBefore(a, b); });
}

// Follows the pointer one segment at a time from node 0. "/levels/3/time" looks up "levels" under
// the root, "3" under that node, then "time". An empty pointer gives the root's line.
int LineMap::LineOf(std::string_view pointer) const {
    if (lines_.empty()) return 0;
    std::uint32_t node = 0;
    while (!pointer.empty()) {
        if (pointer.front() != '/') return 0;
        pointer.remove_prefix(1);
        const std::size_t end = std::min(pointer.find('/'), pointer.size());
        std::string key;
        for (std::size_t i = 0; i < end; ++i) {
            if (pointer[i] == '~' && i + 1 < end) {
                key += pointer[i + 1] == '1' ? '/' : '~';
                ++i;
            } else {
                key += pointer[i];
            }
        }
        pointer.remove_prefix(end);
        const Child probe{node, 0, std::move(key)};
        auto range = std::equal_range(children_.begin(), children_.end(), probe,
                                      [](const Child& a, const Child& b) { return ChildBefore(a, b); });
        if (range.first == range.second) return 0;
        node = std::prev(range.second)->node;
    }
    return lines_[node];
}

// ---- JsonScan ----------------------------------------------------------------

std::optional<JsonScan::Problem> JsonScan::Run(LineMap* lines) {
    std::optional<Problem> problem = Scan(text_.size(), lines);
    if (lines) lines->Finish();
    return problem;
}

// A problem met before byte `at` wins over the place asked for. Otherwise the message stays empty,
// and line and field are those where the scan stopped, past any token that straddles `at`.
JsonScan::Problem JsonScan::Locate(std::size_t at) {
    if (std::optional<Problem> problem = Scan(std::min(at, text_.size()), nullptr)) return *problem;
    return Here("");
}

std::optional<JsonScan::Problem> JsonScan::Scan(std::size_t stop, LineMap* lines) {
    while (pos_ < stop) {
        const char c = text_[pos_];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            line_ += c == '\n';
            ++pos_;
            continue;
        }
        if (std::optional<Problem> problem = Step(lines)) return problem;
    }
    return std::nullopt;
}

// Takes one token at pos_, which must lie inside the text. Every way out without a problem moves
// pos_ forward, so the loop in Scan ends.
std::optional<JsonScan::Problem> JsonScan::Step(LineMap* lines) {
    const char c = text_[pos_];
    Frame* top = frames_.empty() ? nullptr : &frames_.back();
    if (c == '"' && top && !top->array && top->expectKey) {
        top->key = StringToken();
        top->expectKey = false;
        if (++top->count > kMaxObjectMembers) {
            return Here("an object of more than " + std::to_string(kMaxObjectMembers) + " members");
        }
        if (top->key.size() > kMaxKeyLength) return Here("a key longer than " + std::to_string(kMaxKeyLength));
        return std::nullopt;
    }
    if (c == ',' || c == ':' || c == '}' || c == ']') {
        if (c == ',' && top && !top->array) top->expectKey = true;
        // Either bracket closes whichever frame is open; a mismatch is left to the parser, and a
        // stray one outside all frames is passed over.
        if ((c == '}' || c == ']') && top) frames_.pop_back();
        ++pos_;
        return std::nullopt;
    }
    // Comes before the depth check and the push, so that a list has counted this entry and node_
    // is already the value its own children will name as parent.
    if (std::optional<Problem> problem = StartValue(lines)) return problem;
    if (c == '"') {
        StringToken();
        return std::nullopt;
    }
    if (c == '{' || c == '[') {
        if (frames_.size() >= kMaxDepth) return Here("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        frames_.push_back(Frame{c == '[', c == '{', 0, {}, node_});
        ++pos_;
        return std::nullopt;
    }
    return ScalarToken();
}

std::optional<JsonScan::Problem> JsonScan::StartValue(LineMap* lines) {
    if (frames_.empty()) {
        if (lines && !rootSeen_) node_ = lines->Add(line_, std::nullopt, {});
        rootSeen_ = true;
        return std::nullopt;
    }
    Frame& top = frames_.back();
    std::string key = top.key;
    // An object's count went up when its key was read; a list's goes up here, so its third entry
    // has count 3 and key "2".
    if (top.array) {
        if (++top.count > kMaxArrayLength) {
            return Here("a list of more than " + std::to_string(kMaxArrayLength) + " entries");
        }
        key = std::to_string(top.count - 1);
    }
    if (lines) node_ = lines->Add(line_, top.node, std::move(key));
    return std::nullopt;
}

std::optional<JsonScan::Problem> JsonScan::ScalarToken() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !Delimiter(text_[pos_])) ++pos_;
    const std::string_view token = text_.substr(start, pos_ - start);
    if (token.empty() || (token[0] != '-' && (token[0] < '0' || token[0] > '9'))) return std::nullopt;
    // The parser throws on a number no double holds; say where it is instead.
    const std::string number(token);
    if (std::isinf(std::strtod(number.c_str(), nullptr))) return Here("number out of range: " + Shown(token));
    return std::nullopt;
}

// Reads a string token, decoding escapes; keeps only what a key may hold.
std::string JsonScan::StringToken() {
    std::string out;
    ++pos_;  // the opening quote
    while (pos_ < text_.size() && text_[pos_] != '"') {
        char c = text_[pos_++];
        line_ += c == '\n';
        if (c == '\\' && pos_ < text_.size()) {
            c = text_[pos_++];
            if (c == 'u' && pos_ + 4 <= text_.size()) {
                const std::string hex(text_.substr(pos_, 4));
                pos_ += 4;
                if (out.size() <= kMaxKeyLength)
                    AppendUtf8(out, static_cast<unsigned>(std::strtoul(hex.c_str(), nullptr, 16)));
                continue;
            }
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c == 'b' ? '\b' : c == 'f' ? '\f' : c;
        }
        // Text is kept until it is longer than kMaxKeyLength, which is enough for Step to see that
        // a key is too long; the rest is read but dropped.
        if (out.size() <= kMaxKeyLength) out += c;
    }
    // In a string that is never closed this steps one past the end, where the tests of pos_
    // against the size stop the scan.
    ++pos_;  // the closing quote
    return out;
}

JsonScan::Problem JsonScan::Here(std::string message) const { return Problem{line_, Field(), std::move(message)}; }

// Joins the frames from the outside in; a frame with no entry yet adds nothing. Key "levels", a
// list at count 4 and key "time" give "levels[3].time".
std::string JsonScan::Field() const {
    std::string field;
    for (const Frame& frame : frames_) {
        if (frame.array) {
            if (frame.count > 0) field += "[" + std::to_string(frame.count - 1) + "]";
        } else if (frame.count > 0) {
            field += (field.empty() ? "" : ".") + frame.key;
        }
    }
    return field.empty() ? "(top)" : field;
}

}  // namespace sky::content
