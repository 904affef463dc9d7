// Each key's tooltip names the computer key that types it. When several
// computer keys type one calculator key, the one with the highest character
// code wins (the map is walked in code order and later entries overwrite).
#include "engine/Settings_Vars.h"
#include "face/CalcContainer.h"
#include "face/KbdKeyMaster.h"
#include "face/KeyNames.h"

void CalcContainer::UpdHelpTagKeyEq() {
    for (const auto& [charCode, keyIndex] : Settings_Vars::keyAsciiEquiv) {
        KbdKeyMaster* key = Key(keyIndex < 0 || keyIndex >= kKeys ? -1 : static_cast<int>(keyIndex));
        if (!key) continue;  // the map's writers keep indexes in range
        if (const auto name = KeyNames::Name(charCode)) key->setToolTip(*name);
    }
}
