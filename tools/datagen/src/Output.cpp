/*
 * Gathers generated files in memory by archive and path, then mirrors them to a data folder on
 * disk. Paths are unique across all archives, because the loose files share one tree. Writing
 * skips files whose content is equal and replaces the others through a rename; only after that is
 * everything else in the folder deleted.
 */
#include "Output.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

namespace datagen {

const char* archiveSuffix(Archive archive)
{
    switch (archive) {
    case Archive::Main: return "";
    case Archive::Language:
        return ".language.v2";
    case Archive::Cp1250: return ".1250";
    case Archive::Cp1251: return ".1251";
    case Archive::Cp1252: return ".1252";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

Output::Output(std::string dataFolder) : folder(std::move(dataFolder)) {}

void Output::add(Archive archive, const std::string& path, std::vector<uint8_t> bytes)
{
    // The check covers every archive, and it runs before storing, so a clash leaves the set
    // unchanged.
    for (auto& [other, files] : byArchive)
        if (files.count(path))
            throw std::runtime_error("file generated twice: " + path);
    byArchive[archive][path] = std::move(bytes);
}

void Output::addText(Archive archive, const std::string& path, const std::string& text)
{
    add(archive, path, std::vector<uint8_t>(text.begin(), text.end()));
}

void Output::addMissingFrom(const Output& other)
{
    for (const auto& [archive, files] : other.byArchive)
        for (const auto& [path, bytes] : files) {
            // Looks in every archive of this output, so a path held under a different archive also
            // counts as present. Calling add() instead would throw on those.
            bool present = false;
            for (const auto& [own, ownFiles] : byArchive)
                present = present || ownFiles.count(path) > 0;
            if (!present)
                byArchive[archive][path] = bytes;
        }
}

const std::map<std::string, std::vector<uint8_t>>& Output::files(Archive archive) const
{
    // Gives callers a lasting empty map to refer to when the archive has no files.
    static const std::map<std::string, std::vector<uint8_t>> none;
    auto found = byArchive.find(archive);
    return found == byArchive.end() ? none : found->second;
}

static bool sameContent(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

void writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path());
    // The temporary file lies in the target's folder, so the rename stays within one file system.
    std::string temporary = path + ".tmp";
    {
        // The inner scope closes the file before it is renamed. A failed write throws first and
        // leaves the old target in place.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, target);
}

void Output::writeLooseFiles() const
{
    for (auto& [archive, files] : byArchive)
        for (auto& [path, bytes] : files) {
            std::string target = folder + "/" + path;
            if (!sameContent(target, bytes))
                writeFileAtomically(target, bytes);
        }
    // Comes last, so an exception while writing leaves the stale files undeleted.
    removeOtherFiles();
}

// Symbolic links are never followed: a link that is neither a made file nor a folder on the way to one is removed
// as a link (its target stays), and a data folder that is itself a link is not cleaned, as it leads out of the
// output folder.
void Output::removeOtherFiles() const
{
    namespace fs = std::filesystem;
    const fs::path root(folder);
    if (fs::is_symlink(root) || !fs::is_directory(root))
        return;
    // Holds each made file and its parent folders: "sfx/music/a.ogg" also keeps "sfx/music" and
    // "sfx". The climb stops at the first path already in the set, whose parents were entered with
    // it.
    std::set<fs::path> kept;
    for (const auto& [archive, files] : byArchive)
        for (const auto& [path, bytes] : files)
            for (fs::path made = root / path; made != root && kept.insert(made).second;)
                made = made.parent_path();
    // Deletion waits until the walk is over, as removing entries under a running directory
    // iterator is unreliable. An unwanted folder is listed once and not entered, since remove_all
    // takes its content along.
    std::vector<fs::path> others;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
        if (!kept.count(it->path())) {
            others.push_back(it->path());
            it.disable_recursion_pending();
        }
    for (const fs::path& other : others)
        fs::remove_all(other);
}
}
