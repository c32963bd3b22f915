#include "ImageTransfer.h"

#include <QByteArray>
#include <QtGlobal>

namespace korvane {

namespace {
constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";
}

bool preferImageTransferOverConnection() {
    if (qEnvironmentVariableIsSet(kNoSharedMemory))
        return false;
    qputenv(kNoSharedMemory, QByteArrayLiteral("1"));
    return true;
}

void forgetImageTransferChoice(bool madeHere) {
    if (madeHere)
        qunsetenv(kNoSharedMemory);
}

} // namespace korvane
