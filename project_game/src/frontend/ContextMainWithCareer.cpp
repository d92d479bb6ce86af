/*
 * Starting a game from this menu pushes a new career table screen.
 */
#include "frontend/ContextMainWithCareer.h"

#include "appdata/Global.h"
#include "scene/ContextManager.h"
#include "frontend/ContextCareerTable.h"

void ContextMainWithCareer::startGame() { global->contextManager->push(new ContextCareerTable()); }
