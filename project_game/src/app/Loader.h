#pragma once
#include <cstdint>
#include <string>

#include "scene/Context.h"

class ProgressBar;
class Texture;

// The first screen: declares every resource the game finds by name, in numbered steps spread over frames
// behind a progress bar, settles the interface language and hands over to the first screens.
class Loader : public Context {
public:
    // Steps performed in one frame stop once this much time has passed (the step that crosses it completes).
    static constexpr double kFrameBudget = 0.25;

    Loader();
    ~Loader() override;

    void tickContents(double time, double dt) override;
    // Counting: the number of steps. Otherwise performs the next step and returns its number; once every
    // step is done it returns the count and does nothing.
    int32_t loadStuff(bool countOnly);

    int32_t getStep() const { return step; }
    int32_t getStepCount() const { return stepCount; }
    ProgressBar* getProgressBar() const { return progressBar; }

    // Appends the resource to the global resource holder and registers it under the name.
    static void declareResource(VyrBase* resource, const std::u16string& name);
    // Declares the texture and registers each of its frames as "<name>:<index>".
    static void declareTextureFrames(Texture* texture, const std::u16string& name);
    static void soundGroupRes(const std::u16string& groupName, const std::u16string& baseName, double replayInterval);
    static void fontRes(const std::u16string& pageBase, const std::u16string& folderPrefix,
                        const std::u16string& fontName, std::u16string codePage);

private:
    void perform(int32_t number);
    void applyStoredConfiguration();
    void setUpLanguage();
    void createFont(int32_t index);

    ProgressBar* progressBar = nullptr;
    int32_t stepCount = 0;
    bool yieldAfterStep = true;
    int32_t step = 0;
};
