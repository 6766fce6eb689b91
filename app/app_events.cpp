#include "app/app_events.h"

#include <algorithm>
#include <vector>

namespace newton3::app {
namespace {

// The program-wide list of components, oldest first, with the application's
// own handler as it was before the first of them took it over.
class TAppEventList {
 public:
  void Add(TAppEvents* component) {
    if (components_.empty() && Application) {
      saved_ = std::move(Application->OnException);
      Application->OnException = [this](QObject* sender, const Exception& exception) {
        DoException(sender, exception);
      };
    }
    components_.push_back(component);
  }

  void Remove(TAppEvents* component) {
    components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
    if (components_.empty() && Application) Application->OnException = std::move(saved_);
  }

 private:
  void DoException(QObject* sender, const Exception& exception) {
    bool handled = false;
    // A copy: a handler may create or destroy components.
    const std::vector<TAppEvents*> newestFirst(components_.rbegin(), components_.rend());
    for (TAppEvents* component : newestFirst) {
      if (component->OnException) {
        component->OnException(sender, exception);
        handled = true;
      }
      if (!component->Chained) break;
    }
    if (!handled && Application) Application->ShowException(exception);
  }

  std::vector<TAppEvents*> components_;
  TExceptionEvent saved_;
};

TAppEventList& AppEventList() {
  static TAppEventList list;
  return list;
}

}  // namespace

TAppEvents::TAppEvents(QObject* owner) : QObject(owner) { AppEventList().Add(this); }

TAppEvents::~TAppEvents() { AppEventList().Remove(this); }

void TAppEvents::Loaded() {
  if (!Application) return;
  Application->ShowMainForm = ShowMainForm;
  Application->UpdateFormatSettings = UpdateFormatSettings;
}

}  // namespace newton3::app
