#include "assets/AssetPaths.h"

#include <QtCore/qglobal.h>

// Outside any namespace: the macro declares the resource's initialiser at global scope.
static void initAssetResources()
{
    Q_INIT_RESOURCE(assets);
}

// Keeps the compiled-in resources of a static build from being dropped by the linker.
void assetpaths::ensureLinked()
{
    initAssetResources();
}
