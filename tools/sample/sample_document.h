#pragma once
// The bundled sample document: the sample container imported and saved as the program does, with
// each layer's icon as a picture at the size the replay draws it, its animation frames and its
// turning as the route data describes them.
#include "sample_description.h"
#include "sample_model.h"

#include <QString>

namespace sample {

// An error text when the document could not be written (the program's message went to stderr).
QString writeSampleDocument(const SampleDescription& description, const SampleModel& model,
                            const QString& containerPath, const QString& documentPath);

} // namespace sample
