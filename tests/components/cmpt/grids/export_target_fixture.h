#pragma once
// The export tests of where a file lands: the folder's entries made from a short list, the export
// in the current format (`ext`), and what is left behind.
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "tests/components/cmpt/grids/export_grid_fixture.h"

// An entry of the folder before the export: a link when `to` is set (to a path in the folder when
// it starts with '/'), else a file holding "earlier".
struct Entry {
    std::string name, to;
};

class ExportTargetTest : public ExportGridTest {
protected:
    std::string ext;

    // name with '*' as the extension of the current format; a leading '/' puts it in the folder.
    std::string Real(std::string name) const {
        if (const size_t star = name.find('*'); star != std::string::npos) name.replace(star, 1, ext);
        return name.starts_with('/') ? (dir / name.substr(1)).string() : name;
    }

    void Make(const std::vector<Entry>& entries) {
        for (const Entry& e : entries) {
            const std::filesystem::path at = dir / Real(e.name);
            std::filesystem::create_directories(at.parent_path());
            if (e.to.empty())
                std::ofstream(at, std::ios::binary) << "earlier";
            else
                std::filesystem::create_symlink(Real(e.to), at);
        }
    }

    bool Export(const std::string& name) { return ExportAt(dir / Real(name)); }
    bool ExportAt(const std::filesystem::path& path) {
        return ext == ".csv" ? grid->ExportToCsv(Utf8ToUtf16(path.string())) : grid->ExportToXls(Utf8ToUtf16(path.string()));
    }

    // What a new file of the current format starts with.
    std::string Head() const { return ext == ".csv" ? "\xEF\xBB\xBF" : "PK\x03"; }

    // The temporary files of this process left in the temporary folder.
    static size_t Strays() {
        const std::string prefix = ".export-" + std::to_string(::getpid()) + "-";
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
            n += e.path().filename().string().starts_with(prefix);
        return n;
    }

    // The links of the folder, each with what it points to.
    std::set<std::string> Links() const {
        std::set<std::string> links;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            if (e.is_symlink())
                links.insert(e.path().lexically_relative(dir).string() + " -> " + std::filesystem::read_symlink(e).string());
        return links;
    }
};
