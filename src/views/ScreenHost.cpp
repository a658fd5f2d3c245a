#include "views/ScreenHost.h"

namespace {
ScreenHost* running = nullptr;
}

ScreenHost* ScreenHost::current()
{
    return running;
}

ScreenHost::ScreenHost()
{
    running = this;
}

ScreenHost::~ScreenHost()
{
    if (running == this)
        running = nullptr;
}
