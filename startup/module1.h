#pragma once

namespace toolkit {
class Forms;
}

namespace startup {

/// The start-up procedure: builds the maximized board window, the information panel, the tray and
/// the forty pieces on their start squares, then returns.
void Main(toolkit::Forms &forms);

} // namespace startup
