# Front door of the build. Every target first runs the idempotent bootstrap,
# which installs what a fresh Debian 12 machine is missing.
.PHONY: all bootstrap build test demo bench format clean

all: build

bootstrap:
	@tools/bootstrap.sh

build: bootstrap
	cmake --preset native && cmake --build --preset native
	cmake --preset win32 && cmake --build --preset win32

test: bootstrap
	@tools/run-tests.sh

demo: bootstrap
	@tools/demo.sh

bench: bootstrap
	@tools/bench.sh

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
