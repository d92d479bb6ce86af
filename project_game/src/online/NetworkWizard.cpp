/*
 * Settles the master-server address in the game configuration, falling back on the static
 * configuration file only when no port is stored yet.
 */
#include "online/NetworkWizard.h"

#include "appdata/Global.h"
#include "core/Identity.h"
#include "core/Logger.h"
#include "core/SystemUtils.h"
#include "core/Vyr.h"
#include "media/FileManager.h"
#include "media/MemoryIniFile.h"

NetAddress NetworkWizard::configuredMasterServer()
{
    // Declared before the file is opened, so that the scope covers the read.
    FileManager::DiskOnlyScope diskOnly(*vyr->pFileManager);
    MemoryIniFile config(getProgramFolder() + getProductId() + u".cfg.static");
    NetAddress address(config.getString(u"Network", u"masterServer"));
    // An unresolved setting gives port 0, which finish stores as it is; a later finish then looks
    // the setting up again.
    return address.isResolved() ? address : NetAddress();
}

void NetworkWizard::finish()
{
    GameConfiguration& configuration = global->gameConfiguration;
    if (configuration.getMasterServerPort() == 0) {
        const NetAddress master = configuredMasterServer();
        configuration.setMasterServer(master.getAddress(), master.getPort());
    }
    configuration.set(GameConfiguration::Option::NetworkWizardDone, 1);
    VYR_LOG_AS(u"NetworkWizard::finish", u"Master server: %s.",
               NetAddress(configuration.getMasterServerAddress(), configuration.getMasterServerPort()).toString());
}
