/*
 * Reads and writes a control's text property by resolving the reference to its loaded control and
 * passing the property number on; the selector is ignored.
 */
#include "properties.h"

#include "window.h"

Text ReadProperty(ControlRef reference, int propertyNumber, int /*selector*/) {
  return ResolveControl(reference.windowId, reference.controlId).ReadText(propertyNumber);
}

void WriteProperty(ControlRef reference, int propertyNumber, int /*selector*/, const char* value) {
  ResolveControl(reference.windowId, reference.controlId).WriteText(propertyNumber, value ? value : kEmptyText);
}
