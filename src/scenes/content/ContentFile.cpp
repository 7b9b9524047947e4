#include "scenes/content/ContentFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sky::content {
namespace {

// Walks the text once more, the way the parser did, recording the line where each
// value starts under its JSON pointer. The text is known to be valid JSON here.
class LineScanner {
public:
    LineScanner(std::string_view text, std::map<std::string, int, std::less<>>& out) : text_(text), out_(out) {}
    void Run() { Value(""); }

private:
    void Skip() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++pos_;
        }
    }
    std::string StringToken() {
        std::string s;
        ++pos_;  // opening quote
        while (pos_ < text_.size() && text_[pos_] != '"') {
            if (text_[pos_] == '\\') ++pos_;
            if (pos_ < text_.size()) s += text_[pos_++];
        }
        ++pos_;
        return s;
    }
    static std::string Escape(const std::string& key) {
        std::string out;
        for (char c : key) {
            if (c == '~') {
                out += "~0";
            } else if (c == '/') {
                out += "~1";
            } else {
                out += c;
            }
        }
        return out;
    }
    void Value(const std::string& pointer) {
        Skip();
        out_[pointer] = line_;
        if (pos_ >= text_.size()) return;
        const char c = text_[pos_];
        if (c == '{') {
            ++pos_;
            Skip();
            while (pos_ < text_.size() && text_[pos_] != '}') {
                const std::string key = StringToken();
                Skip();
                ++pos_;  // colon
                Value(pointer + "/" + Escape(key));
                Skip();
                if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
                Skip();
            }
            ++pos_;
        } else if (c == '[') {
            ++pos_;
            Skip();
            std::size_t index = 0;
            while (pos_ < text_.size() && text_[pos_] != ']') {
                Value(pointer + "/" + std::to_string(index++));
                Skip();
                if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
                Skip();
            }
            ++pos_;
        } else if (c == '"') {
            StringToken();
        } else {
            while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '}' && text_[pos_] != ']' &&
                   text_[pos_] != '\n' && text_[pos_] != ' ') {
                ++pos_;
            }
        }
    }

    std::string_view text_;
    std::map<std::string, int, std::less<>>& out_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

int LineAt(std::string_view text, std::size_t byte) {
    int line = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) line += text[i] == '\n';
    return line;
}

}  // namespace

std::filesystem::path ContentRoot() {
    if (const char* dir = std::getenv("SKY_CONTENT_DIR"); dir && *dir) return dir;
    return SKY_DEFAULT_CONTENT_DIR;
}

ContentLoad ContentFile::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, path.string() + ": cannot read the file"};
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path.string());
}

ContentLoad ContentFile::Parse(std::string text, std::string name) {
    ContentFile file;
    file.name_ = std::move(name);
    try {
        file.root_ = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return {std::nullopt, file.name_ + ":" + std::to_string(LineAt(text, e.byte == 0 ? 0 : e.byte - 1)) +
                                  ": not valid JSON: " + e.what()};
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double, say: no position, but the message quotes it.
        return {std::nullopt, file.name_ + ": not valid JSON: " + e.what()};
    }
    LineScanner(text, file.lines_).Run();
    return {std::move(file), {}};
}

int ContentFile::LineOf(const std::string& pointer) const {
    auto it = lines_.find(pointer);
    return it == lines_.end() ? 0 : it->second;
}

// ---- Reader ----------------------------------------------------------------

void Reader::Fail(const std::string& pointer, const std::string& field, std::string_view message) {
    std::string line = file_.name();
    if (const int n = file_.LineOf(pointer); n > 0) line += ":" + std::to_string(n);
    line += ": " + (field.empty() ? std::string("(top)") : field) + ": " + std::string(message);
    errors_.push_back(std::move(line));
}

std::string Reader::Report() const {
    std::string out;
    for (const std::string& e : errors_) out += e + "\n";
    return out;
}

bool Reader::Node::Has(std::string_view key) const { return value_ && value_->is_object() && value_->contains(key); }

bool Reader::Node::IsArray() const { return value_ && value_->is_array(); }
bool Reader::Node::IsObject() const { return value_ && value_->is_object(); }
std::size_t Reader::Node::size() const { return value_ && value_->is_array() ? value_->size() : 0; }

Reader::Node Reader::Node::operator[](std::string_view key) const {
    const std::string field = field_.empty() ? std::string(key) : field_ + "." + std::string(key);
    const std::string pointer = pointer_ + "/" + std::string(key);
    return Node(reader_, Child(key, false), pointer, field);
}

Reader::Node Reader::Node::operator[](std::size_t index) const {
    const nlohmann::json* v = value_ && value_->is_array() && index < value_->size() ? &(*value_)[index] : nullptr;
    return Node(reader_, v, pointer_ + "/" + std::to_string(index), field_ + "[" + std::to_string(index) + "]");
}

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
    const std::string pointer = key.empty() ? pointer_ : pointer_ + "/" + std::string(key);
    // A missing field has no line of its own: report its parent's.
    const std::string at = reader_->file_.LineOf(pointer) > 0 ? pointer : pointer_;
    reader_->Fail(at, field, message);
}

int Reader::Node::Int(std::string_view key, std::optional<int> fallback) const {
    const nlohmann::json* v = Child(key, !fallback);
    if (!v) return fallback.value_or(0);
    if (!v->is_number_integer()) {
        Fail(key, "expected a whole number, got " + v->dump());
        return fallback.value_or(0);
    }
    return v->get<int>();
}

float Reader::Node::Float(std::string_view key, std::optional<float> fallback) const {
    const nlohmann::json* v = Child(key, !fallback);
    if (!v) return fallback.value_or(0.0f);
    if (!v->is_number()) {
        Fail(key, "expected a number, got " + v->dump());
        return fallback.value_or(0.0f);
    }
    return v->get<float>();
}

bool Reader::Node::Bool(std::string_view key, std::optional<bool> fallback) const {
    const nlohmann::json* v = Child(key, !fallback);
    if (!v) return fallback.value_or(false);
    if (!v->is_boolean()) {
        Fail(key, "expected true or false, got " + v->dump());
        return fallback.value_or(false);
    }
    return v->get<bool>();
}

std::string Reader::Node::String(std::string_view key, std::optional<std::string> fallback) const {
    const nlohmann::json* v = Child(key, !fallback);
    if (!v) return fallback.value_or("");
    if (!v->is_string()) {
        Fail(key, "expected a string, got " + v->dump());
        return fallback.value_or("");
    }
    return v->get<std::string>();
}

Vec3 Reader::Node::Vector3(std::string_view key, std::optional<Vec3> fallback) const {
    const nlohmann::json* v = Child(key, !fallback);
    if (!v) return fallback.value_or(Vec3(0.0f));
    if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() || !(*v)[2].is_number()) {
        Fail(key, "expected [x, y, z], got " + v->dump());
        return fallback.value_or(Vec3(0.0f));
    }
    return Vec3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
}

std::vector<std::string> Reader::Node::Strings(std::string_view key) const {
    std::vector<std::string> out;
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

}  // namespace sky::content
