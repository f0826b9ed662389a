#pragma once
// A debug scene that shows the engine's interface pieces on one screen: images, texts with colour
// tags and inline icons, buttons, a toggle, a slider, a scrolling list and world sprites.
namespace Showcase {

void Register(); // scene "showcase"

} // namespace Showcase
