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

// Letters beyond English are taken as in player names; control codes (colour markers among them) are not.
TEST_F(ChatLine, TakesTwentyFiveShowableCharactersUntilReturnOrEscapeClosesIt)
{
    const std::u16string letters = u"\u0161\u010D\u0159 \u00E4\u00F6\u00FC";
    for (int32_t closing : {ChatInputLayer::kReturn, ChatInputLayer::kEscape}) {
        std::unique_ptr<ChatInputLayer> chat = open();
        type(u"\u001E" + letters + u"\u0002" + std::u16string(30, u'a'));
        EXPECT_EQ(chat->text, letters + std::u16string(ChatInputLayer::kMaxLength - letters.size(), u'a'));
        EXPECT_FALSE(chat->finished);
        // Without a game of its own the line has no one to go to: it simply closes.
        tap(closing);
        EXPECT_TRUE(chat->finished) << closing;
        // The stack lets the finished line go before the test deletes it.
        frame();
    }
}
