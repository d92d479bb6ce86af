#include <memory>
#include <string>

#include "frontend/ChatInputLayer.h"
#include "frontend/MenuFixture.h"

namespace {

// The chat line on a screen stack of its own, as the session shows it: Escape is its own key, not the stack's.
class ChatLine : public MenuFixture {
protected:
    std::unique_ptr<ChatInputLayer> open()
    {
        auto chat = std::make_unique<ChatInputLayer>();
        chat->cancelable = false;
        show(chat.get());
        return chat;
    }

    void type(const std::u16string& text)
    {
        for (char16_t c : text) {
            vyr->pInput->onCharacter(c);
            frame();
        }
    }
};

}  // namespace

// The line takes the space and the printable characters of English from '!' to '}' but the grave accent: other
// letters, the tilde and control codes (colour markers among them) are not typed into it.
TEST_F(ChatLine, TakesTwentyFiveEnglishCharactersUntilReturnOrEscapeClosesIt)
{
    const std::u16string kept = u"Gre, d {}!";
    for (int32_t closing : {ChatInputLayer::kReturn, ChatInputLayer::kEscape}) {
        std::unique_ptr<ChatInputLayer> chat = open();
        type(u"\u001EGr\u00FC\u00DFe, \u0141\u00F3d\u017A `{}~\u0416!\u0002" + std::u16string(30, u'a'));
        EXPECT_EQ(chat->text, kept + std::u16string(ChatInputLayer::kMaxLength - kept.size(), u'a'));
        EXPECT_FALSE(chat->finished);
        // Without a game of its own the line has no one to go to: it simply closes.
        tap(closing);
        EXPECT_TRUE(chat->finished) << closing;
        // The stack lets the finished line go before the test deletes it.
        frame();
    }
}

// A fast typist's line and the Return after it reach the layer within one frame: the line is closed whole.
TEST_F(ChatLine, ALineTypedWithinOneFrameIsTakenWholeBeforeReturnClosesIt)
{
    std::unique_ptr<ChatInputLayer> chat = open();
    for (char16_t c : std::u16string(u"Pq Rs\r")) {
        vyr->pInput->onCharacter(c);
    }
    vyr->pInput->setScriptedCode(ChatInputLayer::kReturn, true);
    frame();
    vyr->pInput->setScriptedCode(ChatInputLayer::kReturn, false);
    frame();
    EXPECT_EQ(chat->text, u"Pq Rs");
    EXPECT_TRUE(chat->finished);
    frame();
}
