#include "appdata/GameGlobal.h"

#include "core/Logger.h"

void GameGlobal::onStartup() { VYR_LOG(u"Starting the front end."); }
