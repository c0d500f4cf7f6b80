/*
 * Registers the bridge's types with QML under the module Q3.Bridge 1.0: MacroActionsModel and
 * TabChain as types the scene can create, and KeyNeighbours, MediaKeys and LightingValues as
 * singletons whose factory lambdas each return a new object.
 */
#include "bridge/BridgeTypes.h"

#include "bridge/KeyNeighbours.h"
#include "bridge/LightingValues.h"
#include "bridge/MacroActionsModel.h"
#include "bridge/MediaKeyList.h"
#include "bridge/TabChain.h"

#include <QtQml>

void registerBridgeTypes()
{
    // The static flag makes every call after the first return at once, so each type is registered
    // only once per process.
    static bool done = false;
    if (done)
        return;
    done = true;
    qmlRegisterType<MacroActionsModel>("Q3.Bridge", 1, 0, "MacroActionsModel");
    qmlRegisterSingletonType<KeyNeighbours>("Q3.Bridge", 1, 0, "KeyNeighbours",
                                            [](QQmlEngine*, QJSEngine*) -> QObject* { return new KeyNeighbours; });
    qmlRegisterType<TabChain>("Q3.Bridge", 1, 0, "TabChain");
    qmlRegisterSingletonType<MediaKeyList>("Q3.Bridge", 1, 0, "MediaKeys",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* { return new MediaKeyList; });
    qmlRegisterSingletonType<LightingValues>("Q3.Bridge", 1, 0, "LightingValues",
                                             [](QQmlEngine*, QJSEngine*) -> QObject* { return new LightingValues; });
}
