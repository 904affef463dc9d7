#pragma once
// A pop-up menu that has been given a name (the label of its row) is read
// by that name, with the item it shows as its value; by itself the toolkit
// names a pop-up on this desktop by the item it shows.
namespace PopUpAccessible {
// Lets the accessibility framework make these (once per run).
void Install();
}  // namespace PopUpAccessible
