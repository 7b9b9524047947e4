#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace sky::content {

// The content/ folder: $SKY_CONTENT_DIR when set, else the one beside the sources.
std::filesystem::path ContentRoot();

struct ContentLoad;

// One JSON file of content/, parsed, with the line of every value, so that each
// mistake is reported as "content/levels/career.json:42: levels[3].time: ...".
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
    std::map<std::string, int, std::less<>> lines_;
};

struct [[nodiscard]] ContentLoad {
    std::optional<ContentFile> file;
    std::string error;  // when file is empty: names the file and the line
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
        // Reports a mistake about this node (or one of its fields).
        void Fail(std::string_view key, std::string_view message) const;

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

    explicit Reader(const ContentFile& file) : file_(file) {}
    Node Root() { return Node(this, &file_.root(), "", ""); }
    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    // All mistakes, one per line.
    std::string Report() const;

private:
    void Fail(const std::string& pointer, const std::string& field, std::string_view message);
    const ContentFile& file_;
    std::vector<std::string> errors_;
};

}  // namespace sky::content
