#include "appdata/GameGlobal.h"

#include "core/ContextManager.h"
#include "frontend/ContextMain.h"

void GameGlobal::onStartup() { contextManager->push(new ContextMain()); }
