#pragma once
// Window geometry is designed in twips (1440 to the inch); it becomes pixels only when a
// window is built or placed: px = twips * logicalDpi / 1440, rounded.
int twipsToPx(int twips, int logicalDpi);
int pxToTwips(int px, int logicalDpi);
