/*
 * Hands out the installed host, or a default one built at first need.
 */
#include "settings/SettingsHost.h"

namespace {
SettingsHost* DefaultHost() {
    static SettingsHost host;
    return &host;
}
SettingsHost* current = nullptr;
}  // namespace

SettingsHost* settingsHost() { return current ? current : DefaultHost(); }

void SetSettingsHost(SettingsHost* host) { current = host; }
