// One owner for a GObject reference.
#pragma once
#include <glib-object.h>

#include <memory>

namespace vorlane::linux {

struct UnrefGObject {
  void operator()(gpointer p) const {
    if (p) g_object_unref(p);
  }
};
template <class T>
using Ref = std::unique_ptr<T, UnrefGObject>;

}  // namespace vorlane::linux
