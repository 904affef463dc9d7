#pragma once
// The keyboard grammar: key presses and releases, by key index 0..38.
