/*
 * Calls fun for four sample ints, reusing one 40-character buffer, and prints a line for each.
 */
#include <stdio.h>

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
void fun(int x, char *s)
{

}

int main(void)
{
    int a[4] = {10, 0, 255, 1000};
    char s[40];
    int k;
    for (k = 0; k < 4; k++)
    {
        fun(a[k], s);
        printf("%d -> %s\n", a[k], s);
    }
    return 0;
}
