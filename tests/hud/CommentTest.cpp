/*
 * Types characters into a comment box and presses its buttons, then reads back the stored text,
 * the word labels and the number of close requests. The box is a child of a plain test menu, and a
 * subclass counts its requests, so no session is needed.
 */
#include <string>

#include "frontend/MenuFixture.h"
#include "frontend/TestMenu.h"
#include "hud/OverlayComment.h"
#include "widgets/MenuItemButton.h"
#include "widgets/TextLabel.h"

namespace {

// The comment box without a session: its close requests are recorded.
class RecordingComment : public OverlayComment {
public:
    void requestStep() override { ++requests; }

    int requests = 0;
};

class Comment : public MenuFixture {
protected:
    // The frame at the end gives the new box a first tick before a test types or clicks.
    RecordingComment* showComment()
    {
        auto* holder = show(new TestMenu());
        holder->cancelable = false;
        auto* comment = new RecordingComment();
        holder->addChild(comment);
        frame(0.2);
        return comment;
    }

    // Each label's text is followed by a slash, so word boundaries show in one string and an empty
    // comment gives an empty one. The cast relies on the group holding text labels only.
    static std::u16string shownWords(const OverlayComment& comment)
    {
        std::u16string words;
        for (BasicLink* child = comment.words->firstChild; child; child = child->next) {
            words += static_cast<TextLabel*>(child)->text + u"/";
        }
        return words;
    }
};

}  // namespace

TEST_F(Comment, TypingTakesPlainCharactersOnlyAndLaysOutEachWord)
{
    RecordingComment* comment = showComment();
    // The backtick, the tilde and the accented letter are dropped, leaving "no way caf"; the
    // backspace then takes the f. The last label also shows the cursor as an underscore, which is
    // not part of the typed text.
    for (char16_t c : std::u16string(u"no `way~ caf\u00E9") + OverlayComment::kBackspace) {
        comment->type(c);
    }
    EXPECT_EQ(comment->typed, u"no way ca");
    EXPECT_EQ(shownWords(*comment), u"no/way/ca_/");
    // A long comment wraps: its words move down to more than one line.
    comment->type(u' ');
    for (int i = 0; i < 100; ++i) {
        comment->type(u'w');
        comment->type(u' ');
    }
    const auto* first = static_cast<TextLabel*>(comment->words->firstChild);
    const auto* last = static_cast<TextLabel*>(comment->words->lastChild);
    // Y grows upwards, so a later line has the smaller value.
    EXPECT_LT(last->position.y, first->position.y);
}

TEST_F(Comment, SendAndCancelBothAskToClose)
{
    for (bool send : {true, false}) {
        // Each button gets a new box, so its count starts at 0.
        RecordingComment* comment = showComment();
        (send ? comment->sendItem : comment->cancelItem)->clicked = true;
        frame();
        frame();
        EXPECT_GT(comment->requests, 0) << send;
    }
}
