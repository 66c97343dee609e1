/*
 * Clears the selection and the current index separately, since clearing the selection alone leaves
 * the current index in place.
 */
#include "platform/ItemViewChoice.h"

#include <QAbstractItemView>

namespace platform {

void clearChoice(QAbstractItemView* view)
{
    view->clearSelection();
    view->setCurrentIndex(QModelIndex());
}

}  // namespace platform
