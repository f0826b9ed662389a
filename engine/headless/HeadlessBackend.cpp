#include "engine/headless/HeadlessBackend.h"

#include "engine/FontFile.h"
#include "engine/Runtime.h"

namespace engine {

HeadlessBackend::HeadlessBackend() {
    Runtime::Get().SetTimeSource(std::make_unique<FixedStepTimeSource>(1.0 / 60.0));
    // Text is measured with the faces a window draws with, so layouts match the pictures.
    FontFiles::Install();
}

void HeadlessBackend::Present() {
    if (!m_capture) return;
    m_last = DrawList::Build(true);
    m_changes.NeedsDraw(m_last);
}

} // namespace engine
