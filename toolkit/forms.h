#pragma once

#include "childform.h"
#include "mdiform.h"
#include "picturestore.h"
#include "windowdefinition.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace toolkit {

/// The forms runtime: every window is one instance known by its name, created from its
/// definition at its first reference and alive until the frame closes.
class Forms
{
public:
    /// A runtime for the frame and the child windows of these definitions; creates nothing yet.
    Forms(FrameDefinition frame, std::vector<WindowDefinition> children);
    ~Forms();

    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    /// Creates the window of a name without showing it; raises for an unknown name.
    void Load(QStringView name);

    /// The frame window, created hidden at its first reference.
    MdiForm &frame();

    /// The child window of a name, created at its first reference (which shows the frame);
    /// raises the run-time error for an unknown name.
    ChildForm &operator[](QStringView name);

    /// The child window of a name if it exists now, without creating it.
    ChildForm *find(QStringView name) const;

    /// The decoded pictures.
    PictureStore &pictures() { return m_pictures; }

private:
    const WindowDefinition &definition(QStringView name) const;

    FrameDefinition m_frameDefinition;
    std::vector<WindowDefinition> m_definitions;
    PictureStore m_pictures;
    std::unique_ptr<MdiForm> m_frame;
    std::vector<QPointer<ChildForm>> m_instances; // parallel to m_definitions
};

} // namespace toolkit
