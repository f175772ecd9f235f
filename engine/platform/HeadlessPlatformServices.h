#pragma once
#include <string>
#include <vector>

#include "engine/platform/PlatformServices.h"

namespace engine {

// Device services without a device: every call is recorded for tests to read, the clipboard
// lives in memory, and a screenshot is a 1x1 PNG so that capture-then-share flows run.
class HeadlessPlatformServices : public PlatformServices {
 public:
  bool OpenLink(const std::string& url) override;
  void SetClipboard(const std::string& text) override { clipboard_ = text; }
  std::string GetClipboard() override { return clipboard_; }
  void Share(const ShareRequest& request) override { shares_.push_back(request); }
  bool CaptureScreenshot(const std::string& path) override;
  DisplaySize ScreenSize() override { return screen_; }
  void BringToFront() override { ++broughtToFront_; }
  void KeepScreenOn(bool on) override { screenKeptOn_ = on; }
  // Clears the records and the clipboard.
  void Reset() override;

  // Links opened, in order.
  const std::vector<std::string>& OpenedLinks() const { return links_; }
  // Share sheets opened, in order.
  const std::vector<ShareRequest>& Shares() const { return shares_; }
  // Paths of the screenshots taken, in order.
  const std::vector<std::string>& Screenshots() const { return screenshots_; }
  // How often the window was brought to the front.
  int BroughtToFront() const { return broughtToFront_; }
  // Whether the app last asked to keep the display on.
  bool ScreenKeptOn() const { return screenKeptOn_; }
  // Sets what ScreenSize reports (1920x1080 at first).
  void SetScreenSize(DisplaySize size) { screen_ = size; }

 private:
  std::vector<std::string> links_;
  std::vector<ShareRequest> shares_;
  std::vector<std::string> screenshots_;
  std::string clipboard_;
  DisplaySize screen_{1920, 1080};
  int broughtToFront_ = 0;
  bool screenKeptOn_ = false;
};

}  // namespace engine
