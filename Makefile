# The two commands of the README. Both install what the machine lacks, configure and build.
#   make test   builds everything and runs every test
#   make demo   builds, lays out a sample simulator folder under build/ and starts the program in it
#   make fuzz   runs each fuzz target for a short while (clang)
#   make bench  builds the benchmarks optimised (Release, in $(BENCH_BUILD)) and runs each of them
#   make check-asan  runs the whole suite under AddressSanitizer and UBSan (clang)
#   make windows       builds the program for Windows (build-windows/dist, its zip, the installer)
#   make test-windows  runs every test and scenario of the Windows build under Wine, then the installer

BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
ASAN_BUILD ?= build-asan
WINDOWS_BUILD ?= build-windows
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60

# qt6 headers and tools, Qt Multimedia for sound, fontconfig's headers (the start reads the font
# configuration early), GoogleTest and Google Benchmark, Xvfb for the offscreen window tests and
# screenshots, and one fixed font so offscreen text metrics are stable. MinGW-w64 and Wine run the
# Windows profile functions that the simulator reads its ini files with, for the test of Preferences.
PACKAGES = cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev \
           libfontconfig-dev libgl-dev libarchive-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core \
           xvfb xauth imagemagick dpkg-dev file desktop-file-utils appstream \
           gcc-mingw-w64-x86-64 wine64
FUZZ_PACKAGES = clang-14 libclang-rt-14-dev
# The Windows build: MinGW-w64 (posix threads), GoogleTest's source, Wine to run the tests (its
# 32-bit part too: NSIS installers are 32-bit programs), NSIS for the installer, and what apt-get
# source needs to unpack Qt's source; the compression libraries whose versions libarchive for
# Windows is built of.
WINDOWS_PACKAGES = g++-mingw-w64-x86-64-posix googletest wine wine64 wine32:i386 nsis dpkg-dev xvfb xauth \
                   imagemagick zlib1g-dev liblzma-dev libbz2-dev

# Qt for Windows is built once per machine, from Debian's source of the host Qt's version, into
# the user's cache (outside every clone); a new version gets a build of its own.
CACHE_HOME ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)
QT_VERSION = $(shell dpkg-query -W -f='$${Version}' qt6-base-dev)
QT_WINDOWS = $(CACHE_HOME)/vovevir/qt-$(QT_VERSION)-w64
# libarchive for Windows (with zlib, liblzma and libbz2), likewise from Debian's sources of the
# versions the Linux build uses, static, in a cache folder of its own.
ARCHIVE_VERSION = $(shell dpkg-query -W -f='$${Version}' libarchive-dev | sed 's/-.*//')
ARCHIVE_WINDOWS = $(CACHE_HOME)/vovevir/libarchive-$(ARCHIVE_VERSION)-w64

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
missing = $(shell for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done)

SAMPLE = $(BUILD)/sample-sim

.PHONY: all deps fuzz-deps windows-deps configure build test demo demo-display fuzz bench check-asan package screenshots \
        windows test-windows format clean

all: build

deps:
	@m="$(call missing,$(PACKAGES))"; if [ -n "$$m" ]; then \
	  echo "Installing: $$m"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$m; \
	fi

fuzz-deps: deps
	@m="$(call missing,$(FUZZ_PACKAGES))"; if [ -n "$$m" ]; then \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$m; \
	fi

windows-deps: deps
	@m="$(call missing,$(WINDOWS_PACKAGES))"; if [ -n "$$m" ]; then \
	  case " $$m " in *:i386*) $(SUDO) dpkg --add-architecture i386;; esac; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$m; \
	fi

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The demo opens windows: without a display it says so before anything is built.
demo-display:
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "make demo opens the program's windows, so it needs a display, and there is none here"; \
	  echo "(no DISPLAY or WAYLAND_DISPLAY). Run it in a desktop session or over 'ssh -X'; 'make test'"; \
	  echo "and 'make screenshots' need no display."; \
	  exit 1; \
	fi

demo: demo-display build
	$(BUILD)/tools/samplesim/samplesim "$(SAMPLE)" --set demo --resources "$(BUILD)/resources"
	cd "$(SAMPLE)/vovevir" && "$(CURDIR)/$(BUILD)/src/vovevir"

fuzz: fuzz-deps
	@[ -f $(FUZZ_BUILD)/build.ninja ] || CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -G Ninja \
	    -DVOVEVIR_BUILD_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	$(FUZZ_BUILD)/fuzz/write_seeds $(FUZZ_BUILD)/seeds
	@# Absolute paths: the targets that go through files work in a folder of their own.
	@failed=""; B="$(abspath $(FUZZ_BUILD))"; for f in $$B/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; n=$$(basename $$f); mkdir -p $$B/corpus/$$n $$B/artifacts; \
	  seeds=""; for d in $$B/seeds/$$n $(CURDIR)/fuzz/seeds/$$n; do [ -d $$d ] && seeds="$$seeds $$d"; done; \
	  echo "== $$n ($(FUZZ_SECONDS)s)"; rc=0; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=$$B/artifacts/$$n- \
	    $$B/corpus/$$n $$seeds > $$B/$$n.log 2>&1 || rc=$$?; \
	  if [ $$rc = 0 ]; then grep -E "DONE|^stat::" $(FUZZ_BUILD)/$$n.log; \
	  else tail -n 40 $(FUZZ_BUILD)/$$n.log; failed="$$failed $$n"; fi; \
	done; [ -z "$$failed" ] || { echo "fuzz targets that found a fault:$$failed (see $(FUZZ_BUILD)/artifacts)"; exit 1; }

# The whole suite, scenarios included, under AddressSanitizer (leaks too) and UBSan, in its own
# build folder. Any finding fails the test it happens in.
SANITIZE = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
check-asan: fuzz-deps
	@[ -f $(ASAN_BUILD)/build.ninja ] || CC=clang-14 CXX=clang++-14 cmake -S . -B $(ASAN_BUILD) -G Ninja \
	    -DCMAKE_BUILD_TYPE=Debug -DVOVEVIR_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$(SANITIZE)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)" -DCMAKE_SHARED_LINKER_FLAGS="$(SANITIZE)"
	ASAN_OPTIONS=detect_leaks=0 cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	@[ -f $(BENCH_BUILD)/build.ninja ] || cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DVOVEVIR_BUILD_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@uptime
	@for b in $(BENCH_BUILD)/bench/vovevir_bench*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	  echo "== $$(basename $$b)"; "$$b" || exit 1; done

# The tools that draw the resources run on this machine: they come from the Linux build.
windows: windows-deps configure
	cmake --build $(BUILD) -j $(JOBS) --target makeart makeicon makemaps
	tools/windows/build-qt.sh "$(QT_WINDOWS)" "$(QT_VERSION)" $(JOBS)
	tools/windows/build-libarchive.sh "$(ARCHIVE_WINDOWS)" $(JOBS)
	@[ -f $(WINDOWS_BUILD)/build.ninja ] || cmake -S . -B $(WINDOWS_BUILD) -G Ninja \
	    -DCMAKE_TOOLCHAIN_FILE="$(QT_WINDOWS)/lib/cmake/Qt6/qt.toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
	    -DVOVEVIR_HOST_BUILD="$(abspath $(BUILD))" -DVOVEVIR_BUILD_BENCH=OFF \
	    -DVOVEVIR_WINDOWS_ARCHIVE="$(ARCHIVE_WINDOWS)"
	@# A build folder made before the archive library came, or for another version of it.
	@grep -qxF "VOVEVIR_WINDOWS_ARCHIVE:PATH=$(ARCHIVE_WINDOWS)" $(WINDOWS_BUILD)/CMakeCache.txt || \
	    cmake -S . -B $(WINDOWS_BUILD) -DVOVEVIR_WINDOWS_ARCHIVE="$(ARCHIVE_WINDOWS)"
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	cmake --build $(WINDOWS_BUILD) --target installer
	@ls -l $(WINDOWS_BUILD)/vovevir-*.zip $(WINDOWS_BUILD)/vovevir-setup-*.exe

test-windows: windows
	tools/windows/test-windows.sh $(WINDOWS_BUILD) $(JOBS)

# The Debian package of the program (build/vovevir_VERSION_ARCH.deb).
package: build
	cd $(BUILD) && cpack -G DEB

# The README's pictures: the real windows on the sample simulator, drawn under a virtual X server.
screenshots: build
	mkdir -p docs
	xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
	    $(BUILD)/tools/script-runner/vovevir-script --snapshots docs docs/screenshots.script

format:
	find src tests tools bench fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(ASAN_BUILD) $(WINDOWS_BUILD)
