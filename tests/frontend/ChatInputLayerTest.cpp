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

TEST_F(ChatLine, TakesTwentyFiveTypeableCharactersUntilReturnOrEscapeClosesIt)
{
    for (int32_t closing : {ChatInputLayer::kReturn, ChatInputLayer::kEscape}) {
        std::unique_ptr<ChatInputLayer> chat = open();
        type(u"`\u00E9\u001E" + std::u16string(30, u'a'));
        EXPECT_EQ(chat->text, std::u16string(ChatInputLayer::kMaxLength, u'a'));
        EXPECT_FALSE(chat->finished);
        // Without a game of its own the line has no one to go to: it simply closes.
        tap(closing);
        EXPECT_TRUE(chat->finished) << closing;
        // The stack lets the finished line go before the test deletes it.
        frame();
    }
}
