#pragma once
// The program's look, the same on every desktop, offscreen and on a virtual X server: the
// font its windows were designed for (8 point, with the metrics of the classic sans-serif UI
// font, so texts fit the twips the windows are laid out in) and the icon theme of its pictures.
// Run once the application exists, before the windows are shown.
void applyProgramLook();
