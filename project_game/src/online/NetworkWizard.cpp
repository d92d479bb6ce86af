#include "online/NetworkWizard.h"

#include "appdata/Global.h"
#include "core/Identity.h"
#include "core/Logger.h"
#include "core/SystemUtils.h"
#include "core/Vyr.h"
#include "frontend/ContextFlyMission.h"
#include "media/FileManager.h"
#include "media/MemoryIniFile.h"
#include "scene/ContextManager.h"

NetAddress NetworkWizard::configuredMasterServer()
{
    FileManager::DiskOnlyScope diskOnly(*vyr->pFileManager);
    MemoryIniFile config(getProgramFolder() + getProductId() + u".cfg.static");
    NetAddress address(config.getString(u"Network", u"masterServer"));
    return address.isResolved() ? address : NetAddress();
}

void NetworkWizard::run()
{
    const NetAddress master = configuredMasterServer();
    GameConfiguration& configuration = global->gameConfiguration;
    configuration.setMasterServer(master.getAddress(), master.getPort());
    configuration.set(GameConfiguration::Option::NetworkWizardDone, 1);
    VYR_LOG_AS(u"NetworkWizard::run", u"Master server: %s.", master.toString());
    global->contextManager->push(new ContextFlyMission());
}
