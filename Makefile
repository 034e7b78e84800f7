# kuku: `make run` to practise, `make test` to run every test. See README.md.
BUILD      ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD  ?= $(BUILD)/emscripten
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX     ?= /usr/local
# Each step says one line; its whole output goes to a log here (VERBOSE=1 shows it instead).
LOGS       ?= $(BUILD)/logs
export KUKU_LOG_DIR := $(abspath $(LOGS))
QUIETLY     = tools/quietly
# Each step on a build folder waits for the folder's turn (two makes on one folder at once).
TURN        = tools/in-turn $(BUILD)
MAKEFLAGS  += --no-print-directory
# Read by tools/install-kuku from the environment, never through a shell's parsing.
export PREFIX DESTDIR

# Debian packages, one list for each step; each step installs the lists it needs, so a package
# added goes in the list of the step that needs it.
BUILD_PACKAGES = g++ cmake make pkg-config libsdl2-dev libx11-dev libpng-dev libunistring-dev unifont
# The unit tests and the headless whole-program runs (make check).
CHECK_PACKAGES = libgtest-dev libgmock-dev strace
TEST_PACKAGES  = $(CHECK_PACKAGES)
TEST_PACKAGES += xvfb xdotool imagemagick fonts-ipaexfont-gothic
TEST_PACKAGES += $(PACKAGE_PACKAGES)
FUZZ_PACKAGES  = clang libclang-rt-dev
PACKAGE_PACKAGES = dpkg-dev fakeroot lintian desktop-file-utils appstream
# The page's files are precompressed beside themselves for servers that serve those.
WEB_PACKAGES   = emscripten gzip brotli
# The browser tests: the three engines (WebKit's under a virtual X server), a sound server of
# their own for the tones, and node for the drivers' clients (pinned in tests/hosts/web). Debian's
# nodejs has no npm; a node from elsewhere may bring its own, which Debian's npm conflicts with.
BROWSER_TEST_PACKAGES  = chromium firefox-esr webkit2gtk-driver xvfb pulseaudio nodejs
BROWSER_TEST_PACKAGES += $(if $(shell command -v npm),,npm)
# The report's picture: the browser, and a Japanese font for it.
DOCS_PACKAGES = chromium fonts-ipaexfont-gothic
# The benchmark's own sound server, for the window host's figures with a real sound system.
BENCH_PACKAGES = pulseaudio time bc
BROWSER_TEST_MODULES  = tests/hosts/web/node_modules/.package-lock.json
NODE_MODULE_COUNT     = $(shell grep -c '"node_modules/' tests/hosts/web/package-lock.json)

.PHONY: all configure configure-tests build build-all run install install-built deb web check test asan-test \
        deps check-deps test-deps all-test-deps browser-test-deps bench docs fuzz format clean

# On a fresh machine `make` alone installs what the program needs, as `make run` does.
all: deps build

# The program alone builds in well under a minute; the tests are built by `make check`/`make test`.
PROGRAMS = kuku kuku-headless kuku-gra pictures

# A new build folder is made without its tests, which need GoogleTest; a folder the tests
# were configured in keeps them.
configure:
	@$(TURN) $(QUIETLY) $(LOGS)/configure.log "configuring $(BUILD)" \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DKUKU_TESTS=OFF)

configure-tests:
	@$(TURN) $(QUIETLY) $(LOGS)/configure.log "configuring $(BUILD) with its tests" \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUKU_TESTS=ON -DKUKU_BROWSER_TESTS=ON

build: configure
	@$(TURN) $(QUIETLY) $(LOGS)/build.log "building kuku" cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

build-all: configure-tests
	@$(TURN) $(QUIETLY) $(LOGS)/build.log "building kuku and its tests" cmake --build $(BUILD) -j $(JOBS)

# The program picks its data folder and copies its pictures in, as an installed one does.
run: deps build
	$(BUILD)/kuku $(ARGS)

# PREFIX (default /usr/local) and DESTDIR as usual: make install PREFIX=/usr DESTDIR=/tmp/stage
# The build and the install are one turn on the build folder: another make's configure
# cannot come between them.
install: deps
	@$(TURN) $(MAKE) install-built

install-built: build
	@$(TURN) tools/install-kuku $(BUILD)

deb: deps build
	@tools/install-packages $(PACKAGE_PACKAGES)
	@$(TURN) tools/make-deb $(BUILD)

# The browser program in $(BUILD)/web/, built offline with Debian's Emscripten. The font table
# and the pictures come from the native build; Debian's node looks for Emscripten's own
# modules only where NODE_PATH says.
web: deps configure
	@tools/install-packages $(WEB_PACKAGES)
	@$(TURN) $(QUIETLY) $(LOGS)/web.log "building the font table, codes and pictures for the browser" \
	  cmake --build $(BUILD) -j $(JOBS) --target web_font_table character_table page_codes pictures
	@$(TURN) $(QUIETLY) $(LOGS)/web-configure.log "configuring the browser build $(WEB_BUILD)" \
	  env NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DKUKU_NATIVE_BUILD="$(abspath $(BUILD))" -DKUKU_WEB_OUTPUT="$(abspath $(BUILD))/web"
	@$(TURN) $(QUIETLY) $(LOGS)/web-build.log "building the browser program" \
	  env NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "the browser program is in $(abspath $(BUILD))/web/; to open it, serve that folder:"
	@echo "  python3 -m http.server --bind 127.0.0.1 --directory $(abspath $(BUILD))/web 8000"
	@echo "  and open http://127.0.0.1:8000/ in a browser"

# CTest's summary is shown, and on a failure the failed tests and the end of their output.
TEST_SUMMARY = ^[0-9]+% tests passed|^The following tests|^[[:space:]]+[0-9]+ - |^Total Test time

# A test's run that failed, as CTest lists it even when a second run then passed.
FAILED_RUN = ^[0-9/ ]*Test +\#[0-9]+: .*\*\*\*

# Every package the tests need in one go, so that apt says once how much it all is. The browser
# suites drive real browsers, whose timers and sound come late on a busy machine: one that fails
# is run once more, and its failed run stays in the summary and the log.
test: all-test-deps build-all web browser-test-deps
	@$(QUIETLY) --show '$(TEST_SUMMARY)' $(LOGS)/test.log "running the tests" \
	  ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE '^browser$$'
	@$(QUIETLY) --show '$(TEST_SUMMARY)|$(FAILED_RUN)' $(LOGS)/browser-test.log \
	  "running the browser tests" \
	  ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L '^browser$$' --repeat until-pass:2
	@! grep -Eq '$(FAILED_RUN)' $(LOGS)/browser-test.log || \
	  echo "   a browser suite failed once and passed when run again: its failure is in $(LOGS)/browser-test.log"

# The everyday check while changing the program: the unit tests and the headless whole-program
# runs; no browser, no package, no X server.
check: check-deps build-all
	@$(QUIETLY) --show '$(TEST_SUMMARY)' $(LOGS)/check.log "running the unit tests and the headless runs" \
	  ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L '^(unit|headless)$$'

asan-test: test-deps
	@tools/in-turn $(ASAN_BUILD) $(QUIETLY) $(LOGS)/asan-configure.log "configuring the sanitizer build $(ASAN_BUILD)" \
	  cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKUKU_SANITIZE=ON
	@tools/in-turn $(ASAN_BUILD) $(QUIETLY) $(LOGS)/asan-build.log "building kuku and its tests with the sanitizers" \
	  cmake --build $(ASAN_BUILD) -j $(JOBS)
	@$(QUIETLY) --show '$(TEST_SUMMARY)' $(LOGS)/asan-test.log "running the tests with the sanitizers" \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

deps:
	@tools/install-packages $(BUILD_PACKAGES)

check-deps:
	@tools/install-packages $(BUILD_PACKAGES) $(CHECK_PACKAGES)

test-deps:
	@tools/install-packages $(BUILD_PACKAGES) $(TEST_PACKAGES)

all-test-deps:
	@tools/install-packages $(BUILD_PACKAGES) $(TEST_PACKAGES) $(WEB_PACKAGES) $(BROWSER_TEST_PACKAGES)

browser-test-deps: $(BROWSER_TEST_MODULES)
	@tools/install-packages $(BROWSER_TEST_PACKAGES)

$(BROWSER_TEST_MODULES): tests/hosts/web/package.json tests/hosts/web/package-lock.json
	@tools/install-packages $(BROWSER_TEST_PACKAGES)
	@$(QUIETLY) --steps 'http fetch GET [0-9]+ .*\.tgz' $(NODE_MODULE_COUNT) $(LOGS)/npm.log \
	  "installing the browser tests' node modules" \
	  npm ci --prefix tests/hosts/web --no-audit --no-fund --loglevel=http

bench: test-deps build web browser-test-deps
	@tools/install-packages $(BENCH_PACKAGES)
	@cmake --build $(BUILD) --target kuku-bench kuku-practice-script kuku-class-records -j $(JOBS)
	@bench/run $(BUILD)
	@bench/class_bench $(BUILD)
	@node bench/web_bench.mjs $(BUILD)/web

docs: build
	@tools/install-packages $(DOCS_PACKAGES)
	@cmake --build $(BUILD) -j $(JOBS) --target kuku-practice-script
	@tools/render-docs $(BUILD)
	@tools/render-report $(BUILD)

fuzz:
	@tools/install-packages $(FUZZ_PACKAGES) $(BUILD_PACKAGES)
	@cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKUKU_TESTS=OFF -DKUKU_WINDOW=OFF \
	  -DKUKU_SANITIZE=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
	@cmake --build build-fuzz --target picture-fuzzer practice-log-fuzzer pictures -j $(JOBS)
	@mkdir -p build-fuzz/fuzz-corpus && cp build-fuzz/pictures/*.gra build-fuzz/fuzz-corpus/
	@mkdir -p build-fuzz/log-corpus && cp fuzz/seeds/*.csv build-fuzz/log-corpus/
	@echo "run: build-fuzz/fuzz/picture-fuzzer -max_total_time=60 build-fuzz/fuzz-corpus"
	@echo "     build-fuzz/fuzz/practice-log-fuzzer -max_total_time=60 build-fuzz/log-corpus"

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
