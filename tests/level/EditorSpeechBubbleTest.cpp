#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/EditorLevel.h"
#include "level/EditorSpeechBubble.h"
#include "level/EditorTriggerPoint.h"
#include "level/LevelFile.h"
#include "player/PlayerObject.h"
#include "support/GameFixture.h"

namespace {

// A hosted solo game made with the program's data, so the ships have fonts to say something with.
class SpeechBubbles : public GameFixture {
protected:
    void SetUp() override
    {
        withProgramData = true;
        GameFixture::SetUp();
        startGame(1);
    }

    // The ship's bubble on the role's side, or null while it has said nothing.
    const SpeechBubble* bubbleOn(NetRole& role) { return PlayerObject::shipOf(playerOf(0, &role))->speechBubble.get(); }

    // A level holding one bubble with the key, named by a trigger, as a level file.
    static std::vector<uint8_t> levelWith(const std::u16string& key)
    {
        std::unique_ptr<EditorLevel> level(EditorLevel::createEmptyLevel());
        auto* bubble = new EditorSpeechBubble;
        bubble->editorObjectUID = 5;
        bubble->bubbleTextID = key;
        level->miscList->addChild(bubble);
        auto* trigger = new EditorTriggerPoint;
        trigger->editorObjectUID = 6;
        trigger->setTarget(0, bubble);
        level->triggerList->addChild(trigger);
        return LevelFile::write(*level);
    }
};

TEST_F(SpeechBubbles, AFiredBubbleHasTheShipSayItsTextOnTheClientOnly)
{
    EditorSpeechBubble bubble;
    bubble.bubbleTextID = u"BUBBLEEARTH6";
    onServer([&] {
        int32_t sequence = 0;
        EXPECT_EQ(bubble.spawnInGameObject(sequence), nullptr);
    });
    frames(2);
    EXPECT_EQ(bubbleOn(*server), nullptr);
    EXPECT_EQ(bubbleOn(client()), nullptr) << "the server sends nothing";

    onClient([&] {
        int32_t sequence = 0;
        EXPECT_EQ(bubble.spawnInGameObject(sequence), nullptr);
    });
    const SpeechBubble* said = bubbleOn(client());
    ASSERT_NE(said, nullptr);
    // "Hey, I can see my house from here!": a tenth of a second for each of its 34 characters.
    EXPECT_NEAR(said->timeLeft, 3.4, 1e-6);
    EXPECT_EQ(bubbleOn(*server), nullptr);
}

TEST_F(SpeechBubbles, ABubbleWithoutATextSaysNothing)
{
    for (const char16_t* key : {u"", u"NULL", u"NOSUCHKEY"}) {
        EditorSpeechBubble bubble;
        bubble.bubbleTextID = key;
        onClient([&] {
            int32_t sequence = 0;
            bubble.spawnInGameObject(sequence);
        });
        EXPECT_EQ(bubbleOn(client()), nullptr);
    }
}

TEST_F(SpeechBubbles, ALevelFileKeepsTheKeyAndABubbleWithAnUnknownKeyIsReadAndFiredSayingNothing)
{
    for (const char16_t* key : {u"BUBBLESTORM", u"NOSUCHKEY", u"bubblestorm"}) {
        const std::vector<uint8_t> bytes = levelWith(key);
        std::u16string error;
        std::unique_ptr<EditorLevel> read(LevelFile::read(bytes.data(), bytes.size(), error));
        ASSERT_NE(read, nullptr) << std::string(error.begin(), error.end());
        auto* back = dynamic_cast<EditorSpeechBubble*>(read->findByUID(5));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->bubbleTextID, key);
        EXPECT_EQ(LevelFile::write(*read), bytes) << "the key is kept as it was written";
    }
    const std::vector<uint8_t> unknown = levelWith(u"NOSUCHKEY");
    std::u16string error;
    std::unique_ptr<EditorLevel> read(LevelFile::read(unknown.data(), unknown.size(), error));
    ASSERT_NE(read, nullptr);
    auto* trigger = dynamic_cast<EditorTriggerPoint*>(read->findByUID(6));
    ASSERT_NE(trigger, nullptr);
    onClient([&] { trigger->fire(); });
    EXPECT_EQ(bubbleOn(client()), nullptr);
}

}  // namespace
