// The size that the accessibility layer reports for an item: what is drawn on the screen. The whole
// scene is scaled at its root, and Qt Quick reports an item's own, unscaled width and height, so
// touch exploration and focus outlines would cover only part of what a finger sees.
#pragma once

// Makes every accessible Qt Quick item report its drawn rectangle. Call once the window exists.
void reportDrawnAccessibleGeometry();
