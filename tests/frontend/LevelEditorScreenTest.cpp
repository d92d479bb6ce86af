// Opening a level for editing: where a name is read from and saved to, the editor screen on a level of the level
// archive, and a refused level.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "MenuFixture.h"
#include "core/SystemUtils.h"
#include "editor/EditorScreen.h"
#include "frontend/ContextLevelEditor.h"
#include "level/ContextEditor.h"
#include "level/EditorEnemyGroupDelay.h"
#include "level/EditorLevel.h"
#include "level/EditorObject.h"
#include "level/LevelFile.h"
#include "level/LevelSource.h"
#include "support/SampleLevel.h"
#include "widgets/ContextConfirm.h"

namespace {

using LevelEditorScreenTest = MenuFixture;

// Whether the level's list of other objects holds an object of the identity.
bool holdsObject(const EditorLevel& level, int32_t uid)
{
    for (BasicLink* child = level.miscList->firstChild; child; child = child->next) {
        const auto* object = dynamic_cast<const EditorObject*>(static_cast<VyrBase*>(child));
        if (object && object->editorObjectUID == uid) {
            return true;
        }
    }
    return false;
}

// The place of the level's first camera rail node.
V3 firstRailNodeOf(const EditorLevel& level)
{
    return static_cast<EditorObject*>(static_cast<VyrBase*>(level.cameraRailNodeList->firstChild))->position;
}

TEST_F(LevelEditorScreenTest, ANameIsReadFromTheArchiveOrAPathAndAlwaysSavedInTheUserFolder)
{
    const std::u16string user = userDataFolder();
    const struct {
        std::u16string name;
        std::u16string readFrom;
        bool fromArchive;
        std::u16string savedAs;
    } cases[] = {
        {u"water", u"./levels/water.lev", true, u"water.lev"},
        {u"/tmp/mine/cave.lev", u"/tmp/mine/cave.lev", false, u"cave.lev"},
        {u"../../somewhere/evil name.lev", u"../../somewhere/evil name.lev", false, u"evilname.lev"},
        {u"..", u"./levels/level.lev", true, u"level.lev"},
    };
    for (const auto& c : cases) {
        const LevelSource source(c.name);
        EXPECT_EQ(source.readFrom, c.readFrom) << wideToUtf8(c.name);
        EXPECT_EQ(source.fromArchive, c.fromArchive) << wideToUtf8(c.name);
        EXPECT_EQ(source.saveFileName, user + c.savedAs) << wideToUtf8(c.name);
    }
}

TEST_F(LevelEditorScreenTest, ALevelOfTheArchiveOpensInTheEditorAndItsSavedCopyIsOpenedNextTime)
{
    SampleLevel::mountAs(u"./levels/water.lev", SampleLevel::file(), folder.path / "levels.wad");
    ASSERT_TRUE(ContextLevelEditor::open(u"water"));
    frame();
    auto* screen = top<ContextLevelEditor>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(THELEVEL, screen->level);
    ContextEditor& editor = *THELEVEL->editor;
    auto* editing = dynamic_cast<EditorScreen*>(editor.site());
    ASSERT_NE(editing, nullptr) << "the opened level's record has the editor's screen";
    EXPECT_EQ(editing->saveFileName, userDataFolder() + u"water.lev");
    EXPECT_GT(editor.nextEditorObjectUID, SampleLevel::kZoneUID) << "new objects get identities no object has";
    EXPECT_FALSE(ContextLevelEditor::open(u"water")) << "one level at a time";
    frame();
    top<ContextConfirm>()->finished = true;
    frame();

    ASSERT_TRUE(editing->save());
    screen->finished = true;
    frame();
    EXPECT_EQ(THELEVEL, nullptr);
    EXPECT_EQ(LevelSource(u"water").readFrom, userDataFolder() + u"water.lev");
}

// An object the author has not finished yet (a delay group without its enemy) is saved with the rest and named on
// the status line; the saved copy opens in the editor again, and only a game refuses it: it plays the archive's level.
TEST_F(LevelEditorScreenTest, ALevelWithAnUnfinishedObjectIsSavedNamedAndOpensAgainInTheEditorButNotInAGame)
{
    SampleLevel::mountAs(u"./levels/water.lev", SampleLevel::file(), folder.path / "levels.wad");
    ASSERT_TRUE(ContextLevelEditor::open(u"water"));
    frame();
    auto* editing = dynamic_cast<EditorScreen*>(THELEVEL->editor->site());
    ASSERT_NE(editing, nullptr);
    auto* group = new EditorEnemyGroupDelay;
    THELEVEL->miscList->addChild(group);
    const int32_t uid = group->editorObjectUID;
    ASSERT_TRUE(editing->save()) << wideToUtf8(editing->statusLine);
    EXPECT_NE(editing->statusLine.find(u"Level saved"), std::u16string::npos);
    EXPECT_NE(editing->statusLine.find(
                  formatString(u"EditorEnemyGroupDelay %d: a group of instances without the enemy", uid)),
              std::u16string::npos)
        << wideToUtf8(editing->statusLine);
    top<ContextLevelEditor>()->finished = true;
    frame();

    ASSERT_TRUE(ContextLevelEditor::open(u"water")) << "the saved copy opens for its author to finish";
    frame();
    EXPECT_TRUE(holdsObject(*THELEVEL, uid));
    top<ContextLevelEditor>()->finished = true;
    frame();
    const std::unique_ptr<EditorLevel> played(LevelFile::load(u"./levels/water.lev"));
    ASSERT_NE(played, nullptr) << "a game plays the archive's level in place of the refused copy";
    EXPECT_FALSE(holdsObject(*played, uid)) << "the level played is the archive's";
    const std::string logged = readFile(wideToUtf8(userDataFolder()) + "/ZVKGrimtidedemo.log");
    EXPECT_NE(logged.find(wideToUtf8(formatString(
                  u"Saved level file '%swater.lev' refused (EditorEnemyGroupDelay %d: a group of instances without the "
                  u"enemy to make); the level of the archive is played instead.",
                  userDataFolder(), uid))),
              std::string::npos)
        << logged;
}

TEST_F(LevelEditorScreenTest, ALevelThatIsRefusedShowsWhyAndLeavesTheScreenAsItWas)
{
    std::vector<uint8_t> bytes = SampleLevel::file();
    bytes.resize(bytes.size() - 8);
    SampleLevel::mountAs(u"./levels/broken.lev", bytes, folder.path / "levels.wad");
    Context* before = manager->topScreen;
    EXPECT_FALSE(ContextLevelEditor::open(u"broken"));
    frame();
    auto* message = top<ContextConfirm>();
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message->question.find(u"cannot be edited"), std::u16string::npos);
    EXPECT_EQ(THELEVEL, nullptr);
    message->finished = true;
    frame();
    EXPECT_EQ(manager->topScreen, before);
}

// A saved copy that is there but cannot be read is reported with its reason; the archive's level is not opened in its
// place, where the next save would replace the user's work. A game names the copy with the reason in its log and plays
// the archive's level.
TEST_F(LevelEditorScreenTest, ASavedCopyThatCannotBeReadIsReportedInsteadOfTheArchivesLevel)
{
    SampleLevel::mountAs(u"./levels/water.lev", SampleLevel::file(), folder.path / "levels.wad");
    const std::filesystem::path saved = wideToUtf8(userDataFolder() + u"water.lev");
    const struct {
        const char* what;
        std::function<void()> make;
        std::u16string reason;
    } cases[] = {
        {"a link that leads nowhere", [&] { std::filesystem::create_symlink(saved.string() + ".gone", saved); },
         u"(No such file or directory)"},
        {"a pipe", [&] { ::mkfifo(saved.c_str(), 0600); }, u"(not a regular file)"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(saved);
        c.make();
        EXPECT_FALSE(ContextLevelEditor::open(u"water")) << c.what;
        frame();
        auto* message = top<ContextConfirm>();
        ASSERT_NE(message, nullptr) << c.what;
        EXPECT_NE(message->question.find(u"water.lev' cannot be edited: the file cannot be read " + c.reason),
                  std::u16string::npos)
            << c.what << ": " << wideToUtf8(message->question);
        EXPECT_EQ(THELEVEL, nullptr);
        message->finished = true;
        frame();

        const std::unique_ptr<EditorLevel> played(LevelFile::load(u"./levels/water.lev"));
        EXPECT_NE(played, nullptr) << c.what;
        const std::string logged = readFile(wideToUtf8(userDataFolder()) + "/ZVKGrimtidedemo.log");
        EXPECT_NE(logged.find("Saved level file '" + saved.string() + "' not read (the file cannot be read " +
                              wideToUtf8(c.reason) + "); the level of the archive is played instead."),
                  std::string::npos)
            << c.what << "\n"
            << logged;
    }
}

}  // namespace

// Escape leaves a level not changed at once. Once the level is changed it asks before the editor is left: Escape
// again stays, "Save and leave" saves the level into the user folder and leaves; from then on a game plays that saved
// copy, with the change, in place of the archive's level.
TEST_F(LevelEditorScreenTest, EscapeOffersToSaveAChangeAndAGamePlaysTheSavedCopyInPlaceOfTheArchivesLevel)
{
    const std::filesystem::path user(wideToUtf8(userDataFolder()));
    SampleLevel::mountAs(u"./levels/water.lev", SampleLevel::file(), folder.path / "levels.wad");
    const std::unique_ptr<EditorLevel> archived(LevelFile::load(u"./levels/water.lev"));
    ASSERT_NE(archived, nullptr);
    const V3 archivedNode = firstRailNodeOf(*archived);

    ASSERT_TRUE(ContextLevelEditor::open(u"water"));
    frame();
    tap(ContextManager::kKeyEscape);
    frame();
    EXPECT_EQ(top<ContextConfirm>(), nullptr) << "nothing was changed, so nothing is asked";
    EXPECT_EQ(THELEVEL, nullptr) << "the editor was left";

    ASSERT_TRUE(ContextLevelEditor::open(u"water"));
    frame();
    static_cast<EditorObject*>(static_cast<VyrBase*>(THELEVEL->cameraRailNodeList->firstChild))->editorMoveBy(0, 1, 0);
    tap(ContextManager::kKeyEscape);
    ASSERT_NE(top<ContextConfirm>(), nullptr);
    tap(ContextManager::kKeyEscape);
    frame();
    ASSERT_NE(top<ContextLevelEditor>(), nullptr) << "Escape on the question stays in the editor";
    EXPECT_FALSE(std::filesystem::exists((user / "water.lev")));

    tap(ContextManager::kKeyEscape);
    auto* question = top<ContextConfirm>();
    ASSERT_NE(question, nullptr);
    question->firstButton->clicked = true;
    frame();
    frame();
    frame();
    EXPECT_EQ(THELEVEL, nullptr) << "the editor was left";
    ASSERT_TRUE(std::filesystem::exists((user / "water.lev")));

    const std::unique_ptr<EditorLevel> played(LevelFile::load(u"./levels/water.lev"));
    ASSERT_NE(played, nullptr);
    EXPECT_FLOAT_EQ(firstRailNodeOf(*played).y, archivedNode.y + 1) << "the level played is the saved copy";
    EXPECT_FLOAT_EQ(firstRailNodeOf(*played).x, archivedNode.x);
}
