/*
 * Windows are built on demand: a name is searched for among the definitions, and its position
 * there picks the slot that tracks the window's instance.
 */
#include "forms.h"

#include "runtimeerror.h"

namespace toolkit {

// Sizing the slots from m_definitions relies on it being declared before m_instances; children is
// already moved from.
Forms::Forms(FrameDefinition frame, std::vector<WindowDefinition> children)
    : m_frameDefinition(std::move(frame)), m_definitions(std::move(children)),
      m_instances(m_definitions.size())
{}

Forms::~Forms() = default;

void Forms::Load(QStringView name)
{
    if (name == m_frameDefinition.name)
        frame();
    else
        (*this)[name];
}

MdiForm &Forms::frame()
{
    if (!m_frame)
        m_frame = std::make_unique<MdiForm>(m_frameDefinition, m_pictures);
    return *m_frame;
}

ChildForm &Forms::operator[](QStringView name)
{
    // The reference points into m_definitions, so its distance from the first element is the
    // index: 2 for the third definition.
    const auto index = static_cast<std::size_t>(&definition(name) - m_definitions.data());
    QPointer<ChildForm> &instance = m_instances[index];
    // A QPointer turns null once its window is deleted, so the next reference builds a new one.
    if (!instance) {
        MdiForm &mdiForm = frame();
        if (!mdiForm.isVisible())
            mdiForm.show();
        instance = new ChildForm(m_definitions[index], *this);
    }
    return *instance;
}

ChildForm *Forms::find(QStringView name) const
{
    for (std::size_t i = 0; i < m_definitions.size(); ++i) {
        if (m_definitions[i].name == name)
            return m_instances[i];
    }
    return nullptr;
}

const WindowDefinition &Forms::definition(QStringView name) const
{
    for (const WindowDefinition &candidate : m_definitions) {
        if (candidate.name == name)
            return candidate;
    }
    // This throws, so the function never ends without a reference.
    raiseRuntimeError(QStringLiteral("No hay ninguna ventana llamada %1").arg(name));
}

} // namespace toolkit
