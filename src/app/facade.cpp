// The facade's defaults that need the types they hand out.
#include "app/facade.h"

#include "app/htmlviewer.h"

namespace tavro {

std::unique_ptr<Base_HTMLViewer> FrontEnd::createHelpViewer(Application&, const std::string&) { return nullptr; }

}  // namespace tavro
