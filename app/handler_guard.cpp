/*
 * Turns an exception into the text of a modal error box: it is rethrown only to be sorted by type,
 * and the box opens after the catch clauses are done.
 */
#include "app/handler_guard.h"

#include <QMessageBox>
#include <QString>
#include <new>

#include "core/exceptions.h"

namespace newton3::app {

void ReportHandlerException(std::exception_ptr exception) noexcept {
  QString message;
  try {
    std::rethrow_exception(exception);
  } catch (const Exception& error) {
    message = QString::fromUtf8(error.what());
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so this clause must stand before the general one
    // to be reached.
    message = QStringLiteral("Out of memory");
  } catch (const std::exception& error) {
    message = QString::fromUtf8(error.what());
  } catch (...) {
    message = QStringLiteral("Unknown exception");
  }
  QMessageBox::critical(nullptr, QStringLiteral("Error"), message);
}

}  // namespace newton3::app
