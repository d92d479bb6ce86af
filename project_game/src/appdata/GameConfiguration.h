#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "appdata/FixedRecord.h"
#include "appdata/HighScoreEntry.h"

// The game's own settings record: every option of the option screens, the bindings of two players,
// the network and country settings, the high-score table and the play time. One 3336-byte block whose
// layout is the ".hst" file's, kept in the global object and saved through the saved-file container.
class GameConfiguration {
public:
    static constexpr size_t kRecordSize = 3336;
    static constexpr size_t kHighScoreCount = 10;
    static constexpr char16_t kFileVersion[] = u"5.05";

    // Options: a byte (flag) or a 32-bit integer at a fixed offset, with its default and its range.
    enum class Option {
        Detail, MaxFps, FullScreen, Letterbox, BilinearFilter, VSync, ShowFps, SoundQuality, SoundVolume,
        MusicVolume, InGameMusic, MuteAudio, Sensitivity, TouchSensitivity, ControlMethod, FiringMethod,
        AllowCheats, Tutorial, SatelliteAutoFire, ShowMissionProgress, NetworkWizardDone, ConnectionType,
        MaxPlayers, SearchRange, ServerPort, Country, JoystickDeadZone, NeedsPlayerName, Count
    };
    enum class Control { Left, Right, Up, Down, Fire, AltFire, Missile, Count };
    enum class JoystickControl { Fire, AltFire, Missile, InGameMenu, Count };
    enum class MouseAction { Fire, AltFire, Missile, Count };

    GameConfiguration();

    void setDefaults();
    // Reads this version's file; a missing file leaves the record, a damaged one is set aside and leaves it.
    void load();
    // Adds this run's play time, then writes the record.
    bool save();
    // Writes the record as it is (after a game, from the main menu).
    bool write();
    void resetHighScores();
    // Inserts a score below every entry that is at least as high; returns its rank, or -1 when it is not high enough.
    int32_t addHighScore(int32_t score, int32_t waveReached, int32_t difficulty, bool sign, uint32_t profileValue,
                         const std::u16string& name);
    // Unbinds the input code from every binding of both players and from the chat key.
    void clearKeyBinding(int32_t code);

    bool isUpgradeAllowed() const;
    void attemptUpgrade();

    int32_t get(Option option) const;
    // Stores the value limited to the option's range.
    void set(Option option, int32_t value);
    int32_t getKey(int player, Control control) const;
    void setKey(int player, Control control, int32_t code);
    int32_t getJoystickKey(int player, JoystickControl control) const;
    void setJoystickKey(int player, JoystickControl control, int32_t code);
    int32_t getJoystickChoice(int player) const;
    void setJoystickChoice(int player, int32_t joystick);
    int32_t getMouseButton(MouseAction action) const;
    void setMouseButton(MouseAction action, int32_t button);
    int32_t getChatKey() const;
    void setChatKey(int32_t code);

    HighScoreEntry getHighScore(size_t index) const;
    std::u16string getCountryCode() const;
    void setCountryCode(const std::u16string& code);
    std::u16string getGameKeyword() const;
    void setGameKeyword(const std::u16string& keyword);
    // The master server as an IPv4 address (host byte order) and port.
    uint32_t getMasterServerAddress() const;
    uint16_t getMasterServerPort() const;
    void setMasterServer(uint32_t address, uint16_t port);
    void getLocation(float& x, float& y, float& z) const;
    void setLocation(float x, float y, float z);
    uint32_t getInstallationId() const;
    int64_t getSessionStartTime() const;
    uint32_t getPlayTimeTotal() const;

    static std::u16string getFilename();
    static std::u16string getFilePath();

    const uint8_t* data() const { return record.data(); }
    // Seconds since 1970; tests replace it.
    std::function<int64_t()> clock;

private:
    bool readFile(const std::u16string& folder, const std::u16string& version, size_t size, FixedRecord<kRecordSize>& into);
    // Both older layouts keep the high scores where this one does; nothing else is taken.
    void upgradeFrom504(const FixedRecord<kRecordSize>& old);
    void upgradeFrom500_503(const FixedRecord<kRecordSize>& old);
    void takeHighScoresFrom(const FixedRecord<kRecordSize>& old);
    // Limits every loaded value to what the game can use.
    void sanitize();
    size_t keyOffset(int player, Control control) const;
    size_t joystickKeyOffset(int player, JoystickControl control) const;

    FixedRecord<kRecordSize> record;
};
