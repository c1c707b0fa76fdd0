#pragma once

// Registers the pictures compiled into the folgo_assets static library, so that
// the :/folgo10/... paths resolve. Call once at start-up, before any screen opens;
// calling it again is harmless.
void InizializzaImmagini();
