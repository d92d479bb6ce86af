/*
 * Runs the level editor's panel, camera, status line and saving on top of one ContextEditor
 * record. Choosing an object builds its property tree and the matching rows, held in two lists
 * under the record, and layoutPanel() then places the rows from panelPosition downwards. Each tick
 * reads the pointer and function keys, and each render draws the link to the edited object, the
 * grid and the status line in that order. Edits and drags come back as bubbling events and lay the
 * panel out again. Unsaved work is found by comparing the level's content with a stored copy.
 */
#include "editor/EditorScreen.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "appdata/Global.h"
#include "core/ChildIterator.h"
#include "core/Event.h"
#include "core/PropertyClass.h"
#include "core/PropertyContainer.h"
#include "core/RuntimeClassManager.h"
#include "core/SafeFileWriter.h"
#include "core/Vyr.h"
#include "editor/EditorGestures.h"
#include "editor/EditorPropertyRow.h"
#include "editor/EditorRowFactory.h"
#include "editor/EditorTiming.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "level/EditorKeys.h"
#include "level/EditorLevel.h"
#include "level/EditorObject.h"
#include "level/LevelFile.h"
#include "media/Camera.h"
#include "media/FontQuad.h"
#include "media/ImmediateDraw.h"
#include "media/Renderable.h"
#include "media/TextLayout.h"
#include "media/TextLineSpan.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"
#include "scene/Console.h"
#include "scene/ContextManager.h"
#include "scene/FocusManager.h"
#include "widgets/TextBox.h"

namespace {

// The factors multiply the camera's negative depth: 0.5 takes -400 to -200, nearer to the level,
// and 2 takes it to -800.
constexpr float kZoomIn = 0.5f;
constexpr float kZoomOut = 2.0f;
constexpr int32_t kPanButton = 2;
constexpr int32_t kHiddenProperties = 0x90;
constexpr UColor kLinkFrom = 0xFF408080;
constexpr UColor kLinkTo = 0xFF80FFFF;
constexpr UColor kGridColour = 0x20FFFFFF;
constexpr UColor kStatusColour = 0xFFFFFFFF;
// How long the result of a command stays on the screen.
constexpr double kStatusSeconds = 4;
// The band at the bottom of the screen with the status line, drawn over everything else.
constexpr float kBandLineHeight = 12;
constexpr UColor kBandColour = 0xC0000000;
constexpr float kBandMargin = 4;
// Without graphics the size falls back to 800 by 480, so the layout still has numbers to work
// with.
float screenWidth() { return vyr && vyr->pVyrGraphics ? static_cast<float>(vyr->pVyrGraphics->virtualWidth) : 800; }
float screenHeight() { return vyr && vyr->pVyrGraphics ? static_cast<float>(vyr->pVyrGraphics->virtualHeight) : 480; }

void print(const std::u16string& line)
{
    if (vyr && vyr->pConsole) {
        vyr->pConsole->printLine(line);
    }
}

// The text as one box breaks it into lines that fit the width (a word wider than it is cut where the line ends).
std::vector<std::u16string> boxLines(FontQuad& font, float width, const std::u16string& text)
{
    const TextBox box(&font, width, kBandLineHeight, text);
    std::vector<std::u16string> lines;
    // The box's children are its lines, and each line's children are spans of text. Joining a
    // line's spans gives back what it shows.
    for (BasicLink* line = box.firstChild; line; line = line->next) {
        std::u16string shown;
        for (BasicLink* span = static_cast<VyrBase*>(line)->firstChild; span; span = span->next) {
            shown += static_cast<TextLineSpan*>(span)->text;
        }
        lines.push_back(shown);
    }
    return lines;
}

// The text broken at spaces into lines that fit the width. A word wider than the width (a path) also breaks after
// each of its folders, so that its file name keeps its closing quote; a part that is still wider is cut where the
// line ends.
std::vector<std::u16string> wrapped(FontQuad& font, float width, const std::u16string& text)
{
    const auto fits = [&](std::u16string_view part) { return font.getMarkedTextSize(part).width <= width; };
    std::vector<std::u16string> lines;
    std::u16string line;
    // Adds a part to the line, after a space when it is a new word, or starts the next line with it.
    const auto add = [&](std::u16string_view part, bool newWord) {
        // The space counts towards the width, and a part that follows its own folder joins without
        // one.
        const std::u16string joined = line + (newWord && !line.empty() ? u" " : u"") + std::u16string(part);
        if (fits(joined)) {
            line = joined;
            return;
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        std::vector<std::u16string> cut = boxLines(font, width, std::u16string(part));
        // The last piece stays open as the current line, so the next part can still follow it. It
        // is taken off the list first, or it would appear twice.
        line = cut.back();
        cut.pop_back();
        lines.insert(lines.end(), cut.begin(), cut.end());
    };
    // The bound includes the text's length, so an empty text makes one pass and yields a single
    // empty line. For "a b" the words start at 0 and 2, and start = 4 ends the loop.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(u' ', start), text.size());
        const std::u16string_view word = std::u16string_view(text).substr(start, end - start);
        const bool whole = fits(word);
        size_t from = 0;
        do {
            // A word that fits is added in one piece. One that does not, such as "levels/a/b", is
            // added as "levels/", "a/" and "b", and only the first part may get a space before it.
            const size_t folder = whole ? std::u16string_view::npos : word.find(u'/', from);
            const size_t to = folder == std::u16string_view::npos ? word.size() : folder + 1;
            add(word.substr(from, to - from), from == 0);
            from = to;
        } while (from < word.size());
        start = end + 1;
    }
    lines.push_back(line);
    return lines;
}

}  // namespace

EditorScreen::EditorScreen(ContextEditor& record_) : record(record_), edited(&record_)
{
    // On a screen 800 by 480 this is (290, 230). Rows are centred on x and 200 wide, so they span
    // 190 to 390 and stay 10 short of the right and top edges.
    defaultPanelPosition = V3(static_cast<float>(static_cast<int32_t>(screenWidth()) / 2 - 110),
                              static_cast<float>(static_cast<int32_t>(screenHeight()) / 2 - 10), 0);
    const auto makeList = [this] {
        auto* list = new VyrBase;
        // The lists hang under the record, so they are marked before they join it to keep panel
        // contents out of what is serialized.
        list->bNotSerialized = true;
        record.addChild(list);
        return list;
    };
    propertyTreeList = makeList();
    widgetList = makeList();
    skinPicker = new WorldMarkerLayer;
    panelPosition = defaultPanelPosition;
}

EditorScreen::~EditorScreen() { delete skinPicker; }

EditorScreen& EditorScreen::install(ContextEditor& record)
{
    if (auto* screen = dynamic_cast<EditorScreen*>(record.site())) {
        return *screen;
    }
    auto screen = std::make_unique<EditorScreen>(record);
    // The reference is taken before the move, which leaves the local pointer empty.
    EditorScreen& made = *screen;
    record.install(std::move(screen));
    return made;
}

void EditorScreen::clearPanel()
{
    // The two lists are emptied together, because each row holds a reference to a property in the
    // tree.
    propertyTreeList->deleteChildren();
    widgetList->deleteChildren();
}

void EditorScreen::editObject(VyrBase* object)
{
    // Editing the same object again keeps its panel and position. A null also returns here when
    // nothing is edited, so it does not clear a class list.
    if (object == edited.get()) {
        return;
    }
    clearPanel();
    edited.set(object);
    if (!object) {
        return;
    }
    PropertyContainer* tree = nullptr;
    editorTimed(u"getProperties()", [&] { tree = object->createPropertyTree(); });
    // Flagged properties must go before addRows(), which makes a row for each property left in the
    // tree.
    editorTimed(u"removeFlaggedProperties()", [&] { tree->removeFlagged(kHiddenProperties); });
    panelPosition = defaultPanelPosition;
    editorTimed(u"makeGUI()", [&] { addRows(tree); });
    editorTimed(u"refresheditedprops()", [this] { layoutPanel(); });
    print(formatString(u"Now editing %08llx (%s)", addressValue(object), object->getClass()->getName()));
}

void EditorScreen::addRows(Property* tree)
{
    // The tree has to outlive its rows' use of it, so it goes to the list that clearPanel()
    // empties.
    propertyTreeList->addChild(tree);
    widgetList->addChild(EditorRowFactory::make(*tree, *global->themeMinimal));
}

void EditorScreen::layoutPanel()
{
    // Works on a copy, so panelPosition stays the top of the panel while each row moves the cursor
    // down. Three rows of height 10 from y 230 leave panelBottom at 200.
    V3 cursor = panelPosition;
    for (ChildIterator it(widgetList); !it.bDone; it.next()) {
        static_cast<EditorPropertyRow*>(it.current)->layout(cursor, kPanelWidth);
    }
    panelBottom = cursor.y;
}

void EditorScreen::showClassConstructors()
{
    editObject(nullptr);
    // Needed besides the call above, which returns early when nothing is edited and would leave an
    // earlier class list in place.
    clearPanel();
    auto* group = new PropertyContainer(u"CLASSES", 0);
    std::vector<const RuntimeClass*> classes;
    for (const RuntimeClass* entry : RuntimeClassManager::getInstance()->classArray) {
        if (entry->isKindOf(&EditorObject::classRecord)) {
            print(formatString(u"%d: %s", entry->index, entry->getName()));
            classes.push_back(entry);
        }
    }
    // The console lists the classes in the manager's order, the panel by name.
    std::stable_sort(classes.begin(), classes.end(),
                     [](const RuntimeClass* a, const RuntimeClass* b) { return a->name < b->name; });
    for (const RuntimeClass* entry : classes) {
        group->append(new PropertyClass(0, entry, entry->getName()));
    }
    addRows(group);
    layoutPanel();
}

void EditorScreen::openSkinPicker(VyrBase* target, WorldMarkerLayer::Field field, const RuntimeClass* skinClass)
{
    if (!global || !global->contextManager) {
        return;
    }
    // The target is set before the push, so the picker knows what it picks for by the time it is
    // on top.
    skinPicker->setTarget(target, std::move(field), skinClass);
    global->contextManager->push(skinPicker);
}

VyrBase* EditorScreen::pickUnderPointer(int32_t index)
{
    int32_t counter = index;
    return ContextEditor::level() ? THELEVEL->pick(counter) : nullptr;
}

bool EditorScreen::handleGesture(EditorObject& object, Event& event) { return EditorGestures::handle(object, event); }

EditorObject* EditorScreen::copyOf(EditorObject& object) { return EditorGestures::copyOf(object); }

void EditorScreen::renderMeasure(EditorObject& object) { EditorGestures::renderMeasure(object); }

bool EditorScreen::save()
{
    EditorLevel* documentLevel = ContextEditor::level();
    if (!documentLevel || saveFileName.empty()) {
        return false;
    }
    const std::vector<uint8_t> bytes = LevelFile::write(*documentLevel);
    const std::u16string refusal = readBackProblem(bytes);
    // The file is written only when the bytes, still in memory, were read back without a
    // complaint.
    const bool saved = refusal.empty() && SafeFileWriter::writeWhole(saveFileName, bytes.data(), bytes.size());
    std::u16string line = formatString(u"Level saved to '%s'.", saveFileName);
    if (!refusal.empty()) {
        line = formatString(u"The level was not saved to '%s': it could not be read back (%s).", saveFileName, refusal);
    } else if (!saved) {
        line = formatString(u"Could not save the level to '%s'.", saveFileName);
    } else {
        line += unfinishedNote(*documentLevel);
        // Done only after a successful write, so that changed() still reports the work as unsaved
        // when a save fails.
        markUnchanged();
    }
    showStatus(line);
    return saved;
}

void EditorScreen::markUnchanged()
{
    if (EditorLevel* documentLevel = ContextEditor::level()) {
        unchangedContent = LevelFile::authoredContent(*documentLevel);
    }
}

bool EditorScreen::changed() const
{
    EditorLevel* documentLevel = ContextEditor::level();
    // Compares content and not a flag, so an edit that is put back by hand counts as no change.
    // The content is built anew at each call.
    return documentLevel && LevelFile::authoredContent(*documentLevel) != unchangedContent;
}

std::u16string EditorScreen::unfinishedNote(EditorLevel& documentLevel)
{
    // The file keeps the author's work as it stands; a game refuses the level until every object is finished, and
    // plays the objects it would get nothing of.
    const auto listed = [](const std::vector<std::u16string>& objects, const char16_t* console,
                           const char16_t* sentence) {
        std::u16string note;
        for (const std::u16string& object : objects) {
            print(formatString(console, object));
            // Two objects a and b become "a; b", which is then set into the sentence. With no
            // objects the note stays empty and adds nothing to the status line.
            note += (note.empty() ? u"" : u"; ") + object;
        }
        return note.empty() ? note : formatString(sentence, note);
    };
    return listed(LevelFile::unfinishedObjects(documentLevel), u"Unfinished: %s",
                  u" A game refuses it until these are finished: %s.") +
           listed(LevelFile::emptyObjects(documentLevel), u"Makes no enemy: %s",
                  u" These make no enemy in a game: %s.");
}

void EditorScreen::showStatus(const std::u16string& line)
{
    print(line);
    statusLine = line;
    // Uses the record's clock, the same one renderStatusLine() measures against.
    statusShownAt = record.time;
}

std::u16string EditorScreen::readBackProblem(const std::vector<uint8_t>& bytes)
{
    // Read as a level outside the editor is, so that the objects read take no identities from this editor.
    EditorLevel* const open = THELEVEL;
    THELEVEL = nullptr;
    std::u16string error;
    // The level read is deleted while THELEVEL is still null, and only the error text is kept.
    // THELEVEL must be put back afterwards, since the rest of the editor works on it.
    delete LevelFile::read(bytes.data(), bytes.size(), error, LevelFile::Use::Edit);
    THELEVEL = open;
    return error;
}

V3 EditorScreen::zoomedCamera(const V3& camera, const V3& pointer, float factor)
{
    // Depths are negative, so the farthest is the lower bound. The ratio is taken after clamping:
    // from -40 a factor of 0.5 gives -20, held at -25, so k is 0.625. From (0, 0, -400) with the
    // pointer at x 100, the same factor gives k = 0.5 and x = 50. The camera's depth must not be
    // 0.
    const float z = std::clamp(camera.z * factor, kFarthestCamera, kNearestCamera);
    const float k = z / camera.z;
    return V3(pointer.x - (pointer.x - camera.x) * k, pointer.y - (pointer.y - camera.y) * k, z);
}

void EditorScreen::tick()
{
    zoomAndPan();
    readFunctionKeys();
}

void EditorScreen::zoomAndPan()
{
    const VyrInput& input = *vyr->pInput;
    const EditorLevel& documentLevel = *THELEVEL;
    if (!documentLevel.camera) {
        return;
    }
    const V3 camera = documentLevel.camera->position;
    const V3 pointer = documentLevel.mousePosition;
    const V3 raw = input.pointerDelta;
    // A pan, which also carries the wheel's turn into the depth, takes the place of a zoom in the same poll.
    if (input.mouseButtons[kPanButton]) {
        // Scales the pan with the distance: at depth -400 on a screen 800 wide s is 1, at -800 it
        // is 2. Subtracting moves the camera against the pointer, so the level appears to follow
        // it.
        const float s = -camera.z / (screenWidth() * 0.5f);
        record.setEditorCamera(camera.x - s * raw.x, camera.y - s * raw.y, camera.z - s * raw.z);
    } else if (raw.z != 0) {
        const V3 zoomed = zoomedCamera(camera, pointer, raw.z > 0 ? kZoomIn : kZoomOut);
        record.setEditorCamera(zoomed.x, zoomed.y, zoomed.z);
    }
}

void EditorScreen::readFunctionKeys()
{
    const VyrInput& input = *vyr->pInput;
    if (input.isKeyPressed(EditorKeys::F1)) {
        // showClassConstructors() does not reset the position itself, unlike editObject() when it
        // opens another object.
        panelPosition = defaultPanelPosition;
        showClassConstructors();
    } else if (input.isKeyPressed(EditorKeys::F2)) {
        editObject(THELEVEL);
    } else if (input.isKeyPressed(EditorKeys::F3)) {
        editObject(&record);
    } else if (input.isKeyPressed(EditorKeys::F5)) {
        save();
    }
}

void EditorScreen::render()
{
    renderEditedLink();
    renderGrid();
    // Comes last so that its band covers the link and the grid.
    renderStatusLine();
}

void EditorScreen::renderStatusLine()
{
    const bool statusShown = !statusLine.empty() && record.time - statusShownAt <= kStatusSeconds;
    if (!statusShown || !global || !global->fontSmall) {
        return;
    }
    FontQuad& font = *global->fontSmall;
    float left = -screenWidth() / 2;
    float right = screenWidth() / 2;
    const float bottom = -screenHeight() / 2;
    // Reads left and right by reference, so the second wrapping below sees the narrowed sides.
    const auto room = [&] { return right - left - 2 * kBandMargin; };
    // The result of the last command is wrapped to its room, a path too long for a line cut where the line ends.
    std::vector<std::u16string> lines = wrapped(font, room(), statusLine);
    // Where the panel's rows reach down into its band, the line stands beside the panel: neither covers the other.
    if (panelReaches(bottom, bottom + kBandLineHeight * static_cast<float>(lines.size()))) {
        besidePanel(left, right);
        lines = wrapped(font, room(), statusLine);
    }
    // Computed again from the final lines, since narrowing may have added some.
    const float top = bottom + kBandLineHeight * static_cast<float>(lines.size());
    drawFilledRect(left, top, right, bottom, kBandColour);
    for (size_t i = 0; i < lines.size(); ++i) {
        Renderable frame;
        // Each line is centred in its strip of 12. With two lines above a bottom of -240, top is
        // -216 and the centres are -222 and -234.
        placeTextFrame(frame, V3(left + kBandMargin, top - kBandLineHeight * (static_cast<float>(i) + 0.5f), 0),
                       kStatusColour);
        font.drawTextEllipsized(&frame, 0x12, static_cast<int32_t>(room()), lines[i]);
    }
}

bool EditorScreen::panelReaches(float bottom, float top) const
{
    // Compares heights only, and a panel that just touches the band does not count. An empty panel
    // has no rows to cover, whatever panelBottom still says.
    return widgetList->firstChild && panelBottom < top && panelPosition.y > bottom;
}

void EditorScreen::besidePanel(float& left, float& right) const
{
    const float half = static_cast<float>(kPanelWidth) / 2 + kBandMargin;
    // For a panel at x 290 on a screen 800 wide the column runs from 186 to 394. The left side has
    // 586 free and the right 6, so the line ends at 186. The min and max keep a column beyond the
    // screen's edge from widening the line past it.
    const float columnLeft = std::min(panelPosition.x - half, right);
    const float columnRight = std::max(panelPosition.x + half, left);
    if (columnLeft - left >= right - columnRight) {
        right = columnLeft;
    } else {
        left = columnRight;
    }
}

void EditorScreen::renderEditedLink()
{
    auto* object = dynamic_cast<Renderable*>(edited.get());
    if (!object) {
        return;
    }
    // A line can be drawn only to an object whose context has a camera, because its position must
    // be mapped from there into the editor's view.
    auto* objectContext = dynamic_cast<Context*>(object->findContext());
    if (!objectContext || !objectContext->camera) {
        return;
    }
    const V3 at = record.mapPoint(objectContext, object->position);
    EditorDrawing::line(V3(panelPosition.x - 100, panelPosition.y, 0), at, kLinkFrom, kLinkTo);
}

void EditorScreen::renderGrid()
{
    Camera* levelCamera = THELEVEL->camera;
    if (!levelCamera) {
        return;
    }
    levelCamera->render();
    const float w = screenWidth();
    const float h = screenHeight();
    // Each strip draws two grid lines, hence the step of 2: i = -5 gives those at -5 and -4
    // screens, i = 3 those at 3 and 4.
    for (int i = -5; i <= 3; i += 2) {
        const auto f = static_cast<float>(i);
        drawRectOutline(-5 * w, (f + 1) * h, 5 * w, f * h, kGridColour);
        drawRectOutline(f * w, 5 * h, (f + 1) * w, -5 * h, kGridColour);
    }
    // Puts the editor's own camera back, so that the status line drawn next is not placed by the
    // level's.
    if (record.camera) {
        record.camera->render();
    }
}

void EditorScreen::handleEvent(Event& event)
{
    // The edited object was deleted: its panel must not reach into it any more.
    if (event.code == Event::LINK_CLEARED && event.link == &edited) {
        clearPanel();
    }
}

void EditorScreen::handleBubbleEvent(Event& event)
{
    // A drag that no row took moves the panel, so that a person brings any of its rows onto the screen.
    if (event.code == FocusManager::DRAG) {
        panelPosition = panelPosition + record.mouseDelta;
        layoutPanel();
    } else if (event.code == EditorObject::EVENT_EDITED && event.sender &&
               (event.sender->isDescendantOf(widgetList) || event.sender->isDescendantOf(propertyTreeList))) {
        // While the class list is shown nothing is edited, so no object is told. The layout below
        // still runs, because an edit can change a row's height.
        if (VyrBase* object = edited.get()) {
            vyr->pFocusManager->sendEvent(EditorObject::EVENT_CHANGED, &record, object);
        }
        layoutPanel();
    }
}
