#include "ImageTransfer.h"

#include <QByteArray>
#include <QtGlobal>

namespace korvane {

void preferImageTransferOverConnection() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
}

} // namespace korvane
