#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "level/A99Object.h"
#include "level/EditorReference.h"
#include "objects/EnemyAutofireSettings.h"

class EditorNavigator;
class Enemy;

// The level's description of an enemy: its kind builds the in-game enemy (spawnInGameEnemyPartial); around it
// every editor enemy applies the same settings: its automatic fire and the navigator that places and moves it.
// As a group's member it advances the group's spawn sequence unless told not to.
class EditorEnemy : public A99Object {
    VYR_CLASS(EditorEnemy)
public:
    EditorEnemy();

    void addPropertiesTo(PropertyContainer& container) override;
    // In the editor: an arrow to the navigator.
    void render() override;
    // The kind's enemy, then the automatic fire and the navigator.
    VyrBase* spawnInGameObject(int32_t& spawnSequence) override;
    bool spawns() const override { return true; }
    // Whether spawnInGameEnemyPartial builds its enemy, as an enemy mixer asks of the enemies it picks from.
    virtual bool spawnsBareEnemy() const { return spawns(); }
    // The controller's object layer.
    VyrBase* getSpawnedObjectList() override;
    // Creates, registers, constructs and records the bare in-game enemy; fatal for an abstract kind.
    virtual Enemy* spawnInGameEnemyPartial(int32_t& spawnSequence);

    // The enemies it builds its own from (a group's members, a mixer's kinds); none for a plain enemy.
    virtual std::vector<const EditorEnemy*> builtFrom() const { return {}; }
    // Whether building it comes back to itself through what it is built from, which would never end: a level
    // file may link so, and is refused.
    bool builtFromItself() const;

    EditorNavigator* navigator() const;
    void setNavigator(EditorNavigator* navigator);
    // Ctrl+N: the enemy's navigator gets the focus (and the panel), made first when the enemy has none: a new
    // navigator right after the enemy among its siblings, a little right of and below it.
    bool onEditorKey() override;
    EditorNavigator* makeNavigator();

    bool bAffectsSpawnSequence = true;
    // Copied into the in-game enemy when its least interval is above 0.
    EnemyAutofireSettings autofire;

protected:
    // The enemies named, empty ones left out.
    static std::vector<const EditorEnemy*> named(std::initializer_list<const EditorEnemy*> enemies);
    template <class References>
    static std::vector<const EditorEnemy*> named(const References& references)
    {
        std::vector<const EditorEnemy*> enemies;
        for (const auto& reference : references) {
            if (reference.get()) {
                enemies.push_back(reference.get());
            }
        }
        return enemies;
    }
    // Shows the enemy itself in the editor, when the picture is there.
    void setPreview(const char16_t* resourceName);
    // The spawn steps for an enemy made with its own constructor and constructed with `construct`.
    template <class T>
    T* spawnEnemy(int32_t spawnSequence, const std::function<void(T&)>& construct)
    {
        return spawnRecorded<T>(new T, spawnSequence, construct);
    }

private:
    EditorReference<EditorNavigator> pNavigator;
};
