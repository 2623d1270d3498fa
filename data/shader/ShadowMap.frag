// The shadow pass keeps depth only; its colour lands in a renderbuffer nobody reads.

out vec4 fragColor;

void main() {
    fragColor = vec4(1.0);
}
