/*
 * Renames a file and its numbered copies up one place, freeing the plain name for a fresh file.
 */
#include "engine/base/FileRotation.h"

#include <string>
#include <system_error>

namespace sky {
namespace {

std::filesystem::path Numbered(const std::filesystem::path& file, int n) {
    return n == 0 ? file : std::filesystem::path(file.string() + "." + std::to_string(n));
}

}  // namespace

bool RotateFiles(const std::filesystem::path& file, int kept) {
    namespace fs = std::filesystem;
    bool ok = true;
    std::error_code ec;
    if (kept <= 1) return fs::remove(file, ec) || !ec;
    fs::remove(Numbered(file, kept - 1), ec);
    // From the oldest down, so no rename lands on a copy still to be moved: with kept = 3, .1
    // becomes .2, then the file becomes .1.
    for (int n = kept - 2; n >= 0; --n) {
        const fs::path from = Numbered(file, n);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, Numbered(file, n + 1), ec);
        if (ec) ok = false;
    }
    return ok;
}

bool RotateWhenFull(const std::filesystem::path& file, std::uintmax_t capBytes, int kept) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // A missing file sets ec, so it counts as not full.
    if (ec || size < capBytes) return false;
    RotateFiles(file, kept);
    return true;
}

}  // namespace sky
