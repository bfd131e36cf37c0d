// Files imported as their text (the bundler's "?raw").
declare module '*?raw' {
  const text: string;
  export default text;
}
