// Feeds hostile level files to the level reader, inside a hosted game (the reader runs where a session runs).
// Bad files must be refused; nothing may crash, read out of bounds or end in a fatal error (the trap turns one
// into an exception, which stops the run). An accepted level is written again and must read back.
// Input: the first byte picks the file. 0: the rest is the file. Otherwise it picks a sound level to start from
// (modulo their number), so that the search reaches real level structures: 1 a small level built in code, 2..13
// the four planets' levels the build wrote (read from the build's levels archive), each cut three ways to a few
// objects of its layers and lists (see LevelCutter); the rest is a list of (offset, xor) edits of four bytes
// each, a 24-bit offset into the file and the byte to xor there. A whole level takes tens of milliseconds to read,
// write and read again, a cut one about a millisecond: whole levels would starve the search (the level tests read
// them). The seeds in fuzz/corpus/level_fuzz pick each of these levels unchanged. The hosted game and the cut levels
// are made once, in LLVMFuzzerInitialize, before libFuzzer starts its clock: making them reads each planet's level
// whole three times, which under the sanitizers takes most of a short run's time and left it its seeds alone.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/ByteBuffer.h"
#include "core/ErrorManager.h"
#include "core/PropertyContainer.h"
#include "core/PropertyPointer.h"
#include "core/PropertySubObject.h"
#include "core/TextUtils.h"
#include "level/EditorLayer.h"
#include "level/EditorLevel.h"
#include "level/LevelFile.h"
#include "media/FileManager.h"
#include "support/GameFixture.h"
#include "support/SampleLevel.h"
#include "support/TestResources.h"
#include "waves/PlanetData.h"

namespace {

// The objects a cut level keeps of each layer and list, besides those they point to, and the number of cuts made
// of each level, each from its own stretch of the layers and lists.
constexpr size_t kObjectsKept = 2;
constexpr size_t kCutsPerLevel = 3;

// Cuts a level document down to a few objects of each layer and list, from the stretch `part` of `kCutsPerLevel`
// equal stretches, and the objects these point to (and those point to, and so on), so that no object left points
// to one deleted.
class LevelCutter {
public:
    LevelCutter(EditorLevel& level, size_t part) : level(level), part(part)
    {
        containers.insert(level.layers.begin(), level.layers.end());
        for (VyrBase* list : level.lists()) {
            containers.insert(list);
        }
    }

    void cut()
    {
        for (VyrBase* container : containers) {
            size_t count = 0;
            for (BasicLink* child = container->firstChild; child; child = child->next) {
                ++count;
            }
            const size_t first = count * part / kCutsPerLevel;
            size_t at = 0;
            for (BasicLink* child = container->firstChild; child; child = child->next, ++at) {
                if (at < first || at >= first + kObjectsKept) {
                    dropped.insert(static_cast<VyrBase*>(child));
                }
            }
        }
        // The walk from the document stops at the objects to drop; an object pointed to is kept after all.
        std::vector<VyrBase*> reached;
        collectPointers(level, reached);
        while (!reached.empty()) {
            VyrBase* target = topLevel(reached.back());
            reached.pop_back();
            if (target && dropped.erase(target)) {
                collectPointers(*target, reached);
            }
        }
        for (VyrBase* object : dropped) {
            object->destroy();
        }
    }

private:
    // The object's ancestor that is a direct child of a layer or list, or null when it has none.
    VyrBase* topLevel(VyrBase* object) const
    {
        while (object && object->getParent() && !containers.count(object->getParent())) {
            object = object->getParent();
        }
        return object && object->getParent() ? object : nullptr;
    }

    void collectPointers(VyrBase& object, std::vector<VyrBase*>& targets)
    {
        if (dropped.count(&object) || !visited.insert(&object).second) {
            return;
        }
        std::unique_ptr<PropertyContainer> tree(object.createPropertyTree());
        std::function<void(Property&)> visit = [&](Property& property) {
            if (auto* pointer = dynamic_cast<PropertyPointer*>(&property);
                pointer && !(pointer->flags & PROPERTY_RESOURCE) && pointer->getPointer()) {
                targets.push_back(pointer->getPointer());
            }
            if (auto* sub = dynamic_cast<PropertySubObject*>(&property); sub && sub->object) {
                collectPointers(*sub->object, targets);
            }
            for (BasicLink* child = property.firstChild; child; child = child->next) {
                visit(*static_cast<Property*>(child));
            }
        };
        visit(*tree);
        for (BasicLink* child = object.firstChild; child; child = child->next) {
            collectPointers(*static_cast<VyrBase*>(child), targets);
        }
    }

    EditorLevel& level;
    size_t part;
    std::unordered_set<VyrBase*> containers;
    std::unordered_set<VyrBase*> dropped;
    std::unordered_set<const VyrBase*> visited;
};

// The level cut short (see LevelCutter), when that still reads back; else nothing.
std::vector<uint8_t> cutLevel(const std::vector<uint8_t>& file, size_t part)
{
    std::u16string error;
    std::unique_ptr<EditorLevel> level(LevelFile::read(file.data(), file.size(), error));
    if (!level) {
        return {};
    }
    LevelCutter(*level, part).cut();
    const std::vector<uint8_t> cut = LevelFile::write(*level);
    return std::unique_ptr<EditorLevel>(LevelFile::read(cut.data(), cut.size(), error)) ? cut : std::vector<uint8_t>();
}

class FuzzedGame : public GameFixture {
public:
    FuzzedGame()
    {
        // The data set's pictures are declared, as a game that loads a level has them.
        withProgramData = true;
        SetUp();
        startGame(1);
        bases.push_back(SampleLevel::file());
        const std::filesystem::path archive = testProgramDirectory() / "ZVKGrimtidedemo.dat.levels";
        if (!std::filesystem::exists(archive)) {
            std::fprintf(stderr, "level_fuzz: no levels archive at %s: the planets' levels are left out\n",
                         archive.c_str());
            return;
        }
        engineFiles().useWad(utf8ToWide(archive.string()));
        std::vector<std::vector<uint8_t>> levels;
        for (int32_t planet = 0; planet < PlanetData::NUMPLANETS; ++planet) {
            if (const std::u16string name = PlanetData::getLevelFileName(planet); !name.empty()) {
                const ByteBuffer bytes = engineFiles().readFile(name);
                levels.emplace_back(bytes.data(), bytes.data() + bytes.size());
            }
        }
        for (const std::vector<uint8_t>& level : levels) {
            for (size_t part = 0; part < kCutsPerLevel; ++part) {
                bases.push_back(cutLevel(level, part));
                if (bases.back().empty()) {
                    std::fprintf(stderr, "level_fuzz: a planet's level cut short does not read back\n");
                }
            }
        }
    }
    ~FuzzedGame() override { TearDown(); }
    void TestBody() override {}

    std::vector<uint8_t> fileOf(const uint8_t* data, size_t size) const
    {
        if (size == 0 || data[0] == 0) {
            return std::vector<uint8_t>(data + (size ? 1 : 0), data + size);
        }
        std::vector<uint8_t> file = bases[(data[0] - 1u) % bases.size()];
        for (size_t at = 1; at + 3 < size && !file.empty(); at += 4) {
            const size_t offset = data[at] | data[at + 1] << 8 | data[at + 2] << 16;
            file[offset % file.size()] ^= data[at + 3];
        }
        return file;
    }

private:
    std::vector<std::vector<uint8_t>> bases;
};

FuzzedGame& fuzzedGame()
{
    static FuzzedGame* game = new FuzzedGame;
    return *game;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzedGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FatalErrorTrap trap;
    const std::vector<uint8_t> file = fuzzedGame().fileOf(data, size);
    // The editor opens levels that a game refuses (objects still unfinished), so both readings are tried.
    for (const LevelFile::Use use : {LevelFile::Use::Play, LevelFile::Use::Edit}) {
        std::u16string error;
        std::unique_ptr<EditorLevel> level(LevelFile::read(file.data(), file.size(), error, use));
        if (level) {
            const std::vector<uint8_t> again = LevelFile::write(*level);
            std::unique_ptr<EditorLevel> copy(LevelFile::read(again.data(), again.size(), error, use));
            if (!copy) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
