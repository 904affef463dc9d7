#pragma once
// Connects the application to the real panels: the face, the tape, the
// memory view and the settings dialog, and fills in the services each of
// them asks of the application.
class App;

namespace DesktopWiring {
void Install(App& app);
// Puts every seam back to its do-nothing default.
void Uninstall();
}  // namespace DesktopWiring
