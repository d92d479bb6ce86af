/*
 * Checks what editor definitions produce when the server spawns them: which object is made, under
 * which sequence it is recorded, and which settings reach it. A spawn takes its sequence by
 * reference, records the new object in the definition under it and may move it on, and groups,
 * mixers, navigators and grids each use that number in their own way. Most tests spawn through
 * spawnFrom and then read the record back from the definition. Several also run a few frames and
 * compare the result with the client's copy. Links between definitions on the stack are cleared
 * before the linked object is destroyed.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/ErrorManager.h"
#include "core/InterpolationCurve.h"
#include "core/Packet.h"
#include "effects/MeshSkin.h"
#include "level/EditorBezierPath.h"
#include "level/EditorEnemyDummy.h"
#include "level/EditorEnemyGroupDelay.h"
#include "level/EditorEnemyGroupFirstN.h"
#include "level/EditorEnemyGroupSimple.h"
#include "level/EditorEnemyMixer.h"
#include "level/EditorHelperGrid.h"
#include "level/EditorNavDelay.h"
#include "level/EditorNavGlueToGrid.h"
#include "level/EditorNavGotoBezierAnchored.h"
#include "level/EditorNavGotoBezierGlued.h"
#include "level/EditorNavGotoBezierSqueeze.h"
#include "level/EditorNavStatic.h"
#include "level/EditorNavigator.h"
#include "level/LevelSpace.h"
#include "objects/Enemy.h"
#include "objects/GroupDelay.h"
#include "objects/HelperGrid.h"
#include "objects/NavDelay.h"
#include "objects/NavGlueToGrid.h"
#include "objects/NavGotoBezierCameraRelative.h"
#include "objects/NavGotoBezierGlued.h"
#include "objects/NavGotoBezierSqueeze.h"
#include "objects/NavRemoveOwner.h"
#include "objects/NavStatic.h"
#include "objects/Navigator.h"
#include "support/FatalMessage.h"
#include "support/GameFixture.h"

namespace {

class Spawning : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame(1);
    }

    // The sequences under which the definition recorded an object.
    static std::vector<int32_t> recordedSequences(A99Object& definition)
    {
        std::vector<int32_t> sequences;
        for (int32_t s = 0; s < definition.spawnedCount(); ++s) {
            // Records are indexed by sequence, and the gaps before a later one are padded with
            // nulls, which are skipped here.
            if (definition.runtime_getSpawnedObject(s)) {
                sequences.push_back(s);
            }
        }
        return sequences;
    }
    // Spawns on the server from the sequence and returns the sequence the spawn left.
    int32_t spawnFrom(A99Object& definition, int32_t sequence)
    {
        // The lambda works on this function's own copy of the sequence. What the spawn left in it
        // is returned, which is how tests see whether the sequence was advanced or set back.
        onServer([&] {
            VyrBase* spawned = definition.spawnInGameObject(sequence);
            definition.getSpawnedObjectList()->local_addChild(spawned);
        });
        return sequence;
    }
};

TEST_F(Spawning, RecordsArePaddedReplacedAndAnAbsentOneIsNone)
{
    // With the trap in place a fatal error is thrown as an exception, so the tests below can
    // expect it and go on.
    FatalErrorTrap trap;
    A99Object definition;
    VyrBase first;
    VyrBase second;
    // With no records yet, recording under 3 pads 0 to 2 and makes the count 4. The second object
    // under 3 replaces the first and the count stays.
    definition.runtime_addSpawnedObject(3, &first);
    EXPECT_EQ(definition.spawnedCount(), 4);
    EXPECT_EQ(definition.runtime_getSpawnedObject(3), &first);
    definition.runtime_addSpawnedObject(3, &second);
    EXPECT_EQ(definition.spawnedCount(), 4);
    EXPECT_EQ(definition.runtime_getSpawnedObject(3), &second);
    // Padding, and a sequence past the records, hold nothing: the caller goes without.
    for (int32_t sequence : {1, 4, -1}) {
        EXPECT_EQ(definition.runtime_getSpawnedObject(sequence), nullptr) << sequence;
    }
    int32_t sequence = 0;
    // The base class has no object of its own to make, so spawning from it is fatal.
    EXPECT_THROW(A99Object().spawnInGameObject(sequence), FatalError);
    // A sequence below 0 has no entry to replace, and nothing before the first is padded.
    EXPECT_NE(fatalMessage([&] { definition.runtime_addSpawnedObject(-1, &first); }).find(u"existing != NULL"),
              std::u16string::npos);
    // The refused record has left the list as it was.
    EXPECT_EQ(definition.spawnedCount(), 4);
}

TEST_F(Spawning, AGroupSpawnsItsMembersWithARunningSequence)
{
    struct Case {
        bool revert;
        int32_t starting;
        bool memberAdvances;
        std::vector<int32_t> memberSequences;
        int32_t left;
    };
    // The group is spawned from 5. By default its member is recorded nine times, under 5 to 13,
    // and 14 is left. With bRevertSpawnSequence the records stay at one sequence, the starting one
    // or 5 if that is negative, and the same number is left: a start of 2 gives 2. A member that
    // does not advance the sequence also keeps it at 5.
    const Case cases[] = {
        {false, -1, true, {5, 6, 7, 8, 9, 10, 11, 12, 13}, 14},
        {true, -1, true, {5}, 5},
        {true, 2, true, {2}, 2},
        {false, -1, false, {5}, 5},
        {false, -5, true, {5, 6, 7, 8, 9, 10, 11, 12, 13}, 14},
    };
    for (const Case& c : cases) {
        EditorEnemyDummy member;
        member.bAffectsSpawnSequence = c.memberAdvances;
        EditorEnemyGroupDelay group;
        group.setContainedEnemy(&member);
        group.bRevertSpawnSequence = c.revert;
        group.startingSpawnSequence = c.starting;
        EXPECT_EQ(spawnFrom(group, 5), c.left);
        // The group itself is recorded under the sequence it was called with, even in the case
        // where its members start from 2.
        EXPECT_EQ(recordedSequences(group), std::vector<int32_t>{5});
        EXPECT_EQ(recordedSequences(member), c.memberSequences);
        auto* spawned = dynamic_cast<GroupDelay*>(group.runtime_getSpawnedObject(5));
        ASSERT_NE(spawned, nullptr);
    }
    frames(3);
    EXPECT_TRUE(clientsHoldWorld());
}

// Spawning outside a registration window is fatal under the name of the kind's spawning step.
TEST_F(Spawning, ARefusedRegistrationNamesTheSpawningKind)
{
    EditorEnemyDummy dummy;
    EditorEnemyGroupDelay group;
    group.setContainedEnemy(&dummy);
    const std::pair<A99Object*, const char16_t*> spawners[] =
        {{&dummy, u"Function: EditorEnemyDummy::spawnInGameEnemyPartial()"},
         {&group, u"Function: EditorEnemyGroupDelay::spawnInGameEnemyPartial()"}};
    for (const auto& [spawner, function] : spawners) {
        // The names bound by the loop are captured with initializers because C++17 does not let a
        // lambda capture structured bindings directly.
        onServer([&, spawner = spawner, function = function] {
            // Closes the window in which new objects may register. It is opened again right after
            // the attempt and before the checks, so that the next spawner and the rest of the game
            // are not affected.
            THEROLE->bAllowNewObjectRegistations = false;
            int32_t sequence = 0;
            const std::u16string message = fatalMessage([&] { spawner->spawnInGameObject(sequence); });
            THEROLE->bAllowNewObjectRegistations = true;
            EXPECT_NE(message.find(u"THEROLE->bAllowNewObjectRegistations"), std::u16string::npos);
            EXPECT_NE(message.find(function), std::u16string::npos) << wideToUtf8(message);
        });
    }
}

// The kinds that hold members are no step of a spawn sequence when they are members themselves; a bare group and a
// mixer are, as every enemy is.
TEST(EditorEnemyDefaults, OnlyTheGroupsThatHoldMembersLeaveTheSpawnSequenceAsItWas)
{
    EXPECT_FALSE(EditorEnemyGroupDelay().bAffectsSpawnSequence);
    EXPECT_FALSE(EditorEnemyGroupFirstN().bAffectsSpawnSequence);
    EXPECT_FALSE(EditorEnemyGroupSimple().bAffectsSpawnSequence);
    EXPECT_TRUE(EditorEnemyGroup().bAffectsSpawnSequence);
    EXPECT_TRUE(EditorEnemyMixer().bAffectsSpawnSequence);
}

TEST_F(Spawning, ASimpleGroupSkipsEmptySlotsWithoutAdvancingTheSequence)
{
    EditorEnemyDummy first;
    EditorEnemyDummy second;
    EditorEnemyGroupSimple group;
    // Only slots 2 and 7 are filled. Spawned from 4, the first member takes 4 and the second 5,
    // and 6 is left: the empty slots before and between them cost no number.
    group.setMember(2, &first);
    group.setMember(7, &second);
    EXPECT_EQ(spawnFrom(group, 4), 6);
    EXPECT_EQ(recordedSequences(first), std::vector<int32_t>{4});
    EXPECT_EQ(recordedSequences(second), std::vector<int32_t>{5});
}

TEST_F(Spawning, AutomaticFireReplacesTheEnemysOwnTimingOnlyWhenItsShortestSeparationIsSet)
{
    // Puts the six timing values in the order in which the settings record lists them, so that
    // they can be compared in one go.
    const auto timing = [](const Enemy& enemy) {
        const EnemyAutofireSettings& fire = enemy.autofire;
        return std::tuple(fire.attackIntervalMin, fire.attackIntervalMax, fire.firstAttackDelay, fire.shotsPerBurst,
                          fire.burstSpacing, fire.attackParameter);
    };
    // A definition left at its defaults shows the timing the enemy has by itself, which the first
    // case must reproduce.
    EditorEnemyDummy plain;
    spawnFrom(plain, 0);
    const auto* own = dynamic_cast<Enemy*>(plain.runtime_getSpawnedObject(0));
    ASSERT_NE(own, nullptr);
    struct Case {
        double least;
        std::tuple<double, double, double, int32_t, double, int32_t> expected;
    };
    // The shortest separation decides for the whole record. At 0 the enemy keeps its own six
    // values although the other five are set in the definition; at 1.5 all six are taken from the
    // definition.
    const Case cases[] = {{0.0, timing(*own)}, {1.5, {1.5, 2.5, 0.75, 4, 0.2, 3}}};
    for (const Case& c : cases) {
        EditorEnemyDummy definition;
        definition.autofire = {c.least, 2.5, 0.75, 4, 0.2, 3};
        spawnFrom(definition, 0);
        const auto* made = dynamic_cast<Enemy*>(definition.runtime_getSpawnedObject(0));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(timing(*made), c.expected) << c.least;
    }
}

TEST_F(Spawning, AMixerPicksItsEnemyBySequence)
{
    EditorEnemyDummy types[3];
    EditorEnemyMixer mixer;
    for (size_t i = 0; i < 3; ++i) {
        mixer.setType(i, &types[i]);
    }
    mixer.spawnFrequency1 = 2;
    mixer.spawnFrequency2 = 3;
    // The second type takes sequences divisible by 2 and the third those divisible by 3, with the
    // third winning where both apply, as at 0 and 6. Sequences 1 and 5 are divisible by neither
    // and fall to the first type.
    const int32_t expected[] = {2, 0, 1, 2, 1, 0, 2};
    for (int32_t s = 0; s < 7; ++s) {
        spawnFrom(mixer, s);
        const VyrBase* made = mixer.runtime_getSpawnedObject(s);
        // The enemy is recorded twice under the same sequence, by the mixer and by the type that
        // was picked, and both must name the same object.
        EXPECT_EQ(types[expected[s]].runtime_getSpawnedObject(s), made) << s;
    }
}

// Without its first enemy, a mixer whose second and third each take every other sequence spawns them in turn.
TEST_F(Spawning, AMixerWithoutItsFirstEnemyPicksFromTheOtherTwo)
{
    EditorEnemyDummy types[2];
    EditorEnemyMixer mixer;
    // Slot 0 stays empty. That is possible here because the other two leave no sequence over.
    mixer.setType(1, &types[0]);
    mixer.setType(2, &types[1]);
    mixer.spawnFrequency1 = 2;
    mixer.spawnFrequency2 = 2;
    // With a frequency of 2 each, the offset of 1 moves the third type to the odd sequences 1 and
    // 3, and the second keeps the even ones.
    mixer.spawnOffset2 = 1;
    for (int32_t s = 0; s < 4; ++s) {
        spawnFrom(mixer, s);
        const VyrBase* made = mixer.runtime_getSpawnedObject(s);
        ASSERT_NE(made, nullptr) << s;
        EXPECT_EQ(types[s % 2 == 0 ? 0 : 1].runtime_getSpawnedObject(s), made) << s;
    }
}

TEST_F(Spawning, ANavigatorPlacesTheEnemyAndQueuesItsCommandsInSlotOrder)
{
    EditorEnemyDummy enemy;
    enemy.position = V3(40, 30, 0);
    EditorNavigator navigator;
    EditorNavDelay wait;
    EditorNavStatic hold;
    EditorNavDelay lastWait;
    // The slots are filled with gaps. Empty slots add nothing, and the order of the slots decides
    // the order of the queue.
    navigator.setCommand(0, &wait);
    navigator.setCommand(3, &hold);
    navigator.setCommand(7, &lastWait);
    navigator.bAddKillCommandAtEnd = true;
    enemy.setNavigator(&navigator);
    spawnFrom(enemy, 0);
    auto* made = dynamic_cast<Enemy*>(enemy.runtime_getSpawnedObject(0));
    ASSERT_NE(made, nullptr);
    std::vector<const RuntimeClass*> queue;
    for (BasicLink* node = made->navigator->firstChild; node; node = node->next) {
        queue.push_back(static_cast<VyrBase*>(node)->getClass());
    }
    const std::vector<const RuntimeClass*> expected = {&NavDelay::classRecord, &NavStatic::classRecord,
                                                       &NavDelay::classRecord, &NavRemoveOwner::classRecord};
    // The enemy's navigator can hold commands that do not come from these slots. They stand in
    // front, so only the last four are compared: the three commands and the removal added at the
    // end.
    EXPECT_EQ(std::vector<const RuntimeClass*>(queue.end() - 4, queue.end()), expected);
    // Another loop mode: no kill command.
    navigator.loopMode = 1;
    // Spawned under a new sequence, so the first enemy's record is not replaced. The end command
    // is still asked for, but the loop mode now rules it out.
    spawnFrom(enemy, 1);
    auto* looping = dynamic_cast<Enemy*>(enemy.runtime_getSpawnedObject(1));
    EXPECT_NE(static_cast<VyrBase*>(looping->navigator->lastChild)->getClass(), &NavRemoveOwner::classRecord);
    frames(3);
    EXPECT_TRUE(clientsHoldWorld());
    // The editor objects go before the game's objects that watch them.
    navigator.setCommand(0, nullptr);
}

TEST_F(Spawning, ACommandTakesItsDurationAndInfluenceOnlyWhereTheyAreSet)
{
    struct Case {
        double duration;
        int32_t interpolation;
        float rate;
        double madeDuration;
        InterpolationCurve madeInterpolation;
        float madeRate, madeInfluence;
    };
    // The duration is passed on as it is, including -1 and 0. With an interpolation of 0 the rate
    // of 5 is dropped and the influence is a full 1 from the start. With interpolation 3 the rate
    // of 0.5 is taken and the influence begins at 0.
    const Case cases[] = {
        {-1.0, 0, 5.0f, -1.0, InterpolationCurve::Hold, 0.0f, 1.0f},
        {0.0, 0, 5.0f, 0.0, InterpolationCurve::Hold, 0.0f, 1.0f},
        {2.5, 3, 0.5f, 2.5, static_cast<InterpolationCurve>(3), 0.5f, 0.0f},
    };
    int32_t sequence = 0;
    for (const Case& c : cases) {
        // Every case has fresh definitions without records, so all of them can use sequence 0.
        EditorEnemyDummy enemy;
        EditorNavigator navigator;
        EditorNavStatic hold;
        hold.duration = c.duration;
        hold.influenceInterpolation = c.interpolation;
        hold.influenceRate = c.rate;
        navigator.setCommand(0, &hold);
        enemy.setNavigator(&navigator);
        spawnFrom(enemy, sequence);
        // The in-game command is found through the record of its own definition, under the same
        // sequence as the enemy that carries it.
        const auto* made = dynamic_cast<NavStatic*>(hold.runtime_getSpawnedObject(sequence));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->duration, c.madeDuration);
        EXPECT_EQ(made->influenceInterpolation, c.madeInterpolation);
        EXPECT_EQ(made->influenceRate, c.madeRate);
        EXPECT_EQ(made->influence, c.madeInfluence);
        // The command was declared after the navigator and is destroyed first, so the navigator
        // must let go of it here.
        navigator.setCommand(0, nullptr);
    }
}

TEST_F(Spawning, APathCommandMakesItsKindOfInGameCommandWithItsRangeEasingPathAndExtras)
{
    EditorBezierPath path;
    // Away from zero, so that a path copied without its position, or a wrong reference point in
    // the anchored case, shows up.
    path.position = V3(30, 40, 0);
    path.addVertex(V3(-100, 50, 0));
    path.addVertex(V3(100, 50, 0));
    path.style = EditorBezierPath::STYLE_LINEAR;
    // These extras belong to the derived class, so they are set before the pointer is moved into a
    // case, which knows the command only by its base.
    auto squeeze = std::make_unique<EditorNavGotoBezierSqueeze>();
    squeeze->shape = {0.2f, 0.4f, 2, 0.5f, 1.5f, 4};
    auto glued = std::make_unique<EditorNavGotoBezierGlued>();
    glued->glue = {false, true, false};
    // checkExtras casts to the derived class without a check of its own, so the class it expects
    // must be the one named in made.
    struct Case {
        std::unique_ptr<EditorNavGotoBezier> command;
        const RuntimeClass* made;
        std::function<void(NavGotoBezier&)> checkExtras;
    };
    Case cases[4];
    cases[0] = {std::make_unique<EditorNavGotoBezier>(), &NavGotoBezier::classRecord, [](NavGotoBezier&) {}};
    cases[1] = {std::move(squeeze), &NavGotoBezierSqueeze::classRecord, [](NavGotoBezier& made) {
                    const NavGotoBezierSqueezeSettings& s = static_cast<NavGotoBezierSqueeze&>(made).shape;
                    EXPECT_EQ(std::tuple(s.offCenterStart, s.offCenterStop, s.offCenterInterpolation, s.squeezeStart,
                                         s.squeezeStop, s.squeezeInterpolation),
                              std::tuple(0.2f, 0.4f, 2, 0.5f, 1.5f, 4));
                }};
    cases[2] = {std::move(glued), &NavGotoBezierGlued::classRecord, [](NavGotoBezier& made) {
                    auto& g = static_cast<NavGotoBezierGlued&>(made);
                    EXPECT_EQ(std::tuple(g.glue.bGlueFirstPoint, g.glue.bGlueLastPoint, g.glue.bGlueAllPoints),
                              std::tuple(false, true, false));
                }};
    // The anchored command becomes a camera-relative one, whose reference is the path's position,
    // (30, 40).
    cases[3] = {std::make_unique<EditorNavGotoBezierAnchored>(), &NavGotoBezierCameraRelative::classRecord,
                [](NavGotoBezier& made) {
                    EXPECT_EQ(static_cast<NavGotoBezierCameraRelative&>(made).reference.x, 30.0f);
                    EXPECT_EQ(static_cast<NavGotoBezierCameraRelative&>(made).reference.y, 40.0f);
                }};
    // Vertices are given in the path's own space. The expected point goes through the path's
    // transform and then into play space, as the copied path must.
    const V3 first = LevelSpace::toPlay(path.local2world(V3(-100, 50, 0)));
    int32_t sequence = 0;
    for (Case& c : cases) {
        SCOPED_TRACE(sequence);
        EditorNavGotoBezier& command = *c.command;
        command.setPath(&path);
        command.speed = 120;
        command.bTimeBased = false;
        command.curveEasing = 3;
        command.startCurveA = 0.75f;
        command.stopCurveA = 0.25f;
        EditorEnemyDummy enemy;
        EditorNavigator navigator;
        navigator.setCommand(0, &command);
        enemy.setNavigator(&navigator);
        spawnFrom(enemy, sequence);
        auto* made = dynamic_cast<NavGotoBezier*>(command.runtime_getSpawnedObject(sequence));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getClass(), c.made);
        EXPECT_EQ(std::tuple(made->speed, made->bTimeBased, made->curveEasing),
                  std::tuple(120.0f, false, static_cast<InterpolationCurve>(3)));
        EXPECT_EQ(std::tuple(made->startCurve, made->stopCurve, made->pathStyle),
                  std::tuple(0.75f, 0.25f, int32_t(EditorBezierPath::STYLE_LINEAR)));
        // The in-game command has its own path, and its first point must be the converted first
        // vertex.
        V3 point;
        made->path.getPoint(0, &point, nullptr);
        EXPECT_NEAR(point.x, first.x, 0.01f);
        EXPECT_NEAR(point.y, first.y, 0.01f);
        c.checkExtras(*made);
        ++sequence;
        // The command outlives the navigator and the enemy of this round, so it is unlinked from
        // both navigator and path before the next case.
        navigator.setCommand(0, nullptr);
        command.setPath(nullptr);
    }
}

// The settings as a grid's peers receive them: everything but sizes and switches as a 16-bit float; the
// ripple centre's depth (0 on every peer) and the phases (which the grids' ticks move) left out.
auto receivedForm(const HelperGridSettings& s)
{
    // A value that was already rounded comes back unchanged, so the same function can be applied
    // to the definition's exact settings and to the rounded ones a grid received.
    const auto h = [](float v) { return Packet::roundFloat16(v); };
    // A double is first narrowed to a float and then to 16 bits. Both steps lose digits, and the
    // expected value has to lose the same ones.
    const auto hd = [](double v) { return double(Packet::roundFloat16(float(v))); };
    const HelperGridSettings::Wave& w = s.postEffectWaveLocal;
    const HelperGridSettings::Ripple& r = s.postEffectRippleLocal;
    std::array<float, 8> corners{};
    for (size_t i = 0; i < corners.size(); ++i) {
        corners[i] = h(w.corners[i]);
    }
    return std::tuple(s.knotsX, s.knotsY, h(s.gridWidth), h(s.gridHeight), s.bColumnMajorHeadings, s.bInvertHeadings,
                      s.bRadialGrid, h(s.radialGridRadiusInner), h(s.radialGridRadiusOuter), w.bEnable,
                      hd(w.timeFactor), h(w.amplitude), h(w.cycles1), h(w.cycles2), corners, r.bEnable,
                      hd(r.timeFactor), h(r.center.x), h(r.center.y), h(r.amplitude), h(r.waveLength),
                      h(r.decayDistance), r.bPositiveOnly, s.thicknessOffCenter_bEnable, h(s.thicknessOffCenter_factor),
                      s.thicknessBulge_bEnable, h(s.thicknessBulge_leftValue), h(s.thicknessBulge_rightValue),
                      h(s.thicknessBulge_sineAmplitude), h(s.deformBezierAlignment));
}

TEST_F(Spawning, AGridTakesTheLevelsWholeSettingsRecordInItsWireFormsOnEveryPeer)
{
    // The numbers are compared with the effects off as well as on: a value whose switch is off
    // must still arrive.
    for (bool effects : {false, true}) {
        SCOPED_TRACE(effects);
        EditorHelperGrid definition;
        HelperGridSettings& s = definition.settings;
        s.knotsX = 5;
        s.knotsY = 3;
        s.gridWidth = 123.456f;
        s.gridHeight = 77.77f;
        s.bColumnMajorHeadings = true;
        s.bInvertHeadings = effects;
        s.bRadialGrid = effects;
        s.radialGridRadiusInner = 12.345f;
        s.radialGridRadiusOuter = 99.99f;
        s.postEffectWaveLocal =
            {effects, 1.2345, 0.3333f, 11.11f, 3.3f, 4.44f, {1.1f, 0.9f, 0.7f, 1.3f, 1, 0.55f, 2.2f, 0.1f}};
        // The centre's depth of 9 is meant to get lost; the grids are expected to have 0 there.
        s.postEffectRippleLocal = {effects, 0.777, V3(5.55f, -6.66f, 9), 0.1f, 7.77f, 55.5f, 33.3f, false};
        s.thicknessOffCenter_bEnable = effects;
        s.thicknessOffCenter_factor = 0.3333f;
        s.thicknessBulge_bEnable = effects;
        s.thicknessBulge_leftValue = 1.111f;
        s.thicknessBulge_rightValue = 0.888f;
        s.thicknessBulge_sineAmplitude = 0.2222f;
        s.deformBezierAlignment = 0.3333f;
        spawnFrom(definition, 0);
        const auto* grid = dynamic_cast<HelperGrid*>(definition.runtime_getSpawnedObject(0));
        ASSERT_NE(grid, nullptr);
        // The server runs the call with the values its peers read, the phases included.
        EXPECT_EQ(receivedForm(grid->settings), receivedForm(s));
        // The server's phases can be compared exactly because no frame has run since the spawn.
        // The client's copy is looked at after two frames, when ticks have moved them, so they are
        // not compared there.
        EXPECT_EQ(grid->settings.postEffectWaveLocal.phase, Packet::roundFloat16(0.3333f));
        EXPECT_EQ(grid->settings.postEffectRippleLocal.phase, Packet::roundFloat16(0.1f));
        EXPECT_EQ(grid->settings.postEffectRippleLocal.center.z, 0.0f);
        // The settings must also have reached the mesh, which is built from the number of knots.
        EXPECT_EQ(grid->mesh->knotsX, 5);
        frames(2);
        const HelperGrid* copy = copyOn(client(), grid);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(receivedForm(copy->settings), receivedForm(s));
        EXPECT_EQ(copy->settings.postEffectRippleLocal.center.z, 0.0f);
        EXPECT_EQ(copy->mesh->knotsY, 3);
    }
}

TEST_F(Spawning, GridsAreRecordedAndFoundBySequenceDividedByTheirDividers)
{
    EditorHelperGrid grid;
    grid.spawnSequenceDivider = 3;
    std::vector<VyrBase*> made;
    for (int32_t s = 0; s < 6; ++s) {
        spawnFrom(grid, s);
        // The grid is recorded under sequence / 3: sequences 0 to 2 go to record 0 and 3 to 5 to
        // record 1. Each spawn replaces the one before it in the same record, so it is noted at
        // once, and the third and sixth are the ones left.
        made.push_back(grid.runtime_getSpawnedObject(s / 3));
    }
    EXPECT_EQ(grid.runtime_getSpawnedObject(0), made[2]);
    EXPECT_EQ(grid.runtime_getSpawnedObject(1), made[5]);
    EXPECT_NE(made[2], made[5]);
    // A command glued to the grid looks its grid up under its own divider.
    struct Case {
        int32_t divider, sequence, gridRecord;
    };
    // The record looked up is the enemy's sequence divided by the command's own divider: 4 / 999 =
    // 0, 1 / 1 = 1 and 3 / 2 = 1. The grid's divider of 3 plays no part here.
    const Case cases[] = {{999, 4, 0}, {1, 1, 1}, {2, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divider);
        EditorEnemyDummy enemy;
        EditorNavigator navigator;
        EditorNavGlueToGrid glue;
        glue.setGrid(&grid);
        glue.gridSpawnSequenceDivider = c.divider;
        navigator.setCommand(0, &glue);
        enemy.setNavigator(&navigator);
        spawnFrom(enemy, c.sequence);
        const auto* command = dynamic_cast<NavGlueToGrid*>(glue.runtime_getSpawnedObject(c.sequence));
        ASSERT_NE(command, nullptr);
        // The command refers to a grid that was already made; spawning the enemy makes no new one.
        EXPECT_EQ(command->grid.get(), grid.runtime_getSpawnedObject(c.gridRecord));
        // The command was declared last and is destroyed first, so the navigator lets go of it.
        // The grid definition lives on for the next case.
        navigator.setCommand(0, nullptr);
        glue.setGrid(nullptr);
    }
}

}  // namespace
